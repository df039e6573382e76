#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Application/MessageBoxes/CMessageBoxImpl.h"
#include "Application/Shared/IMessageBox.h"

namespace fltest {

// A message box that records everything it is given and that the test answers: Press runs the button's
// callback and then the result callback of ShowWithCallback; ShowModal answers what SetModalAnswer chose.
// Shown boxes count as visible until pressed or closed.
class FakeMessageBox : public flshared::IMessageBox {
public:
    struct Button {
        std::wstring text;
        ButtonCallback callback;
    };

    void SetTitle(const std::wstring& value) override {
        Locked([&] { title = value; });
    }
    void SetMessage(const std::wstring& value) override {
        Locked([&] { message = value; });
    }
    void SetShouldLoadAccountImage(int32_t kind) override {
        Locked([&] { imageKind = kind; });
    }
    void SetButton(MessageBoxButton index, const std::wstring& text, ButtonCallback callback) override {
        Locked([&] { buttons[index] = Button{text, std::move(callback)}; });
    }
    void SetExtraFlag(int32_t flag) override {
        Locked([&] { extraFlag = flag; });
    }
    void setDontShowAgainCheckBoxKey(const std::wstring& key) override {
        Locked([&] { dontShowKey = key; });
    }
    void SetTimer(uint32_t seconds, MessageBoxButton index) override {
        Locked([&] { timer = std::make_pair(seconds, index); });
    }
    void SetBlockedForRemoteInput() override {
        Locked([&] { blockedForRemoteInput = true; });
    }
    void SetSound(uint32_t type) override {
        Locked([&] { soundType = type; });
    }
    void Show() override {
        Locked([&] {
            ++showCalls;
            visible = true;
        });
    }
    void ShowWithCallback(ResultCallback callback) override {
        Locked([&] {
            ++showCalls;
            visible = true;
            resultCallback = std::move(callback);
        });
    }
    MessageBoxButton ShowModal() override {
        std::lock_guard lock(m_mutex);
        ++modalCalls;
        return modalAnswer;
    }
    bool IsVisible() const override {
        std::lock_guard lock(m_mutex);
        return visible;
    }
    bool IsReadyToDestroy() const override { return true; }

    // Presses the button at the index as a user would; false when the box has no such button.
    bool Press(MessageBoxButton index, bool checkBoxState = false) {
        ButtonCallback buttonCallback;
        ResultCallback result;
        {
            std::lock_guard lock(m_mutex);
            auto found = buttons.find(index);
            if (found == buttons.end()) return false;
            buttonCallback = found->second.callback;
            result = resultCallback;
            visible = false;
        }
        if (buttonCallback) buttonCallback();
        if (result) result(index, checkBoxState);
        return true;
    }
    // Closes the box without a button.
    void Close() {
        Locked([&] { visible = false; });
    }
    void SetModalAnswer(MessageBoxButton answer) {
        Locked([&] { modalAnswer = answer; });
    }

    std::wstring ButtonText(MessageBoxButton index) const {
        std::lock_guard lock(m_mutex);
        auto found = buttons.find(index);
        return found == buttons.end() ? std::wstring() : found->second.text;
    }
    bool ButtonHasCallback(MessageBoxButton index) const {
        std::lock_guard lock(m_mutex);
        auto found = buttons.find(index);
        return found != buttons.end() && static_cast<bool>(found->second.callback);
    }

    // What the box was given; read them once the code under test is done with the box.
    std::wstring title;
    std::wstring message;
    std::optional<int32_t> imageKind;
    std::map<MessageBoxButton, Button> buttons;
    std::optional<int32_t> extraFlag;
    std::wstring dontShowKey;
    std::optional<std::pair<uint32_t, MessageBoxButton>> timer;
    bool blockedForRemoteInput = false;
    std::optional<uint32_t> soundType;
    int showCalls = 0;
    int modalCalls = 0;
    bool visible = false;
    ResultCallback resultCallback;
    MessageBoxButton modalAnswer = NoButton;

private:
    template <class F>
    void Locked(F&& change) {
        std::lock_guard lock(m_mutex);
        change();
    }
    mutable std::mutex m_mutex;
};

// Installs a box creator that makes FakeMessageBoxes and keeps each of them, in order; the production
// creator is back when this object goes.
class FakeMessageBoxCreator {
public:
    FakeMessageBoxCreator() {
        flgui::CMessageBoxImpl::SetCreator([this] {
            auto box = std::make_shared<FakeMessageBox>();
            std::lock_guard lock(m_mutex);
            m_boxes.push_back(box);
            return box;
        });
    }
    ~FakeMessageBoxCreator() { flgui::CMessageBoxImpl::SetCreator({}); }
    FakeMessageBoxCreator(const FakeMessageBoxCreator&) = delete;
    FakeMessageBoxCreator& operator=(const FakeMessageBoxCreator&) = delete;

    std::vector<std::shared_ptr<FakeMessageBox>> Boxes() const {
        std::lock_guard lock(m_mutex);
        return m_boxes;
    }
    std::shared_ptr<FakeMessageBox> Last() const {
        std::lock_guard lock(m_mutex);
        return m_boxes.empty() ? nullptr : m_boxes.back();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<FakeMessageBox>> m_boxes;
};

}  // namespace fltest
