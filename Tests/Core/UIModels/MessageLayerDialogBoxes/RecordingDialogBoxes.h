#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/UIModels/MessageLayerDialogBoxes/MessageLayerDialogBoxes.h"

namespace fltest {

// A dialog-statistics recorder that logs every call in order as text, for the tests to compare:
// "commit", "action <id> <type>", "text <text>", "parameter <text>".
class RecordingDialogBoxes : public fluimodels::MessageLayerDialogBoxes {
public:
    explicit RecordingDialogBoxes(int32_t messageId) : messageId(messageId) {}

    void CommitButton() override { Add(L"commit"); }
    void SetButtonAction(uint32_t buttonId, uint32_t actionType) override {
        Add(L"action " + std::to_wstring(buttonId) + L" " + std::to_wstring(actionType));
    }
    void SetButtonText(const std::wstring& text) override { Add(L"text " + text); }
    void SetButtonActionParameter(const std::wstring& text) override { Add(L"parameter " + text); }

    std::vector<std::wstring> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

    const int32_t messageId;

private:
    void Add(std::wstring call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }

    mutable std::mutex m_mutex;
    std::vector<std::wstring> m_calls;
};

// Installs a creator that makes recording recorders and keeps every one it made; restores the default when
// destroyed.
class RecordingDialogBoxesCreator {
public:
    RecordingDialogBoxesCreator() {
        fluimodels::SetMessageLayerDialogBoxesCreatorForTests([this](int32_t messageId) {
            auto recorder = std::make_shared<RecordingDialogBoxes>(messageId);
            std::lock_guard lock(m_mutex);
            m_made.push_back(recorder);
            return recorder;
        });
    }
    ~RecordingDialogBoxesCreator() { fluimodels::SetMessageLayerDialogBoxesCreatorForTests({}); }

    std::vector<std::shared_ptr<RecordingDialogBoxes>> Made() const {
        std::lock_guard lock(m_mutex);
        return m_made;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<RecordingDialogBoxes>> m_made;
};

}  // namespace fltest
