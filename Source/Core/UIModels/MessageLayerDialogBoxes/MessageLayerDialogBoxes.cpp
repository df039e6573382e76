#include "Core/UIModels/MessageLayerDialogBoxes/MessageLayerDialogBoxes.h"

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace fluimodels {

namespace {

struct Button {
    uint32_t buttonId = 0;
    uint32_t actionType = 0;
    std::string text;
    std::string actionParameter;
};

// The default recorder: collects the committed buttons and logs them when the dialog's recorder dies.
class LoggingDialogBoxes : public MessageLayerDialogBoxes {
public:
    explicit LoggingDialogBoxes(int32_t messageId) : m_messageId(messageId) {}

    ~LoggingDialogBoxes() override {
        CommitButton();
        for (const auto& button : m_buttons) {
            FL_LOG_FORMAT(LogLevelVerbose, boost::wformat(L"MessageLayerDialogBoxes: message %1% button %2% "
                                                          L"action %3%") %
                                               m_messageId % button.buttonId % button.actionType);
        }
    }

    void CommitButton() override {
        std::lock_guard lock(m_mutex);
        if (!m_current) return;
        m_buttons.push_back(std::move(*m_current));
        m_current.reset();
    }
    void SetButtonAction(uint32_t buttonId, uint32_t actionType) override {
        std::lock_guard lock(m_mutex);
        Current().buttonId = buttonId;
        Current().actionType = actionType;
    }
    void SetButtonText(const std::wstring& text) override {
        std::lock_guard lock(m_mutex);
        Current().text = flstd::WideToUtf8(text);
    }
    void SetButtonActionParameter(const std::wstring& text) override {
        std::lock_guard lock(m_mutex);
        Current().actionParameter = flstd::WideToUtf8(text);
    }

private:
    Button& Current() {
        if (!m_current) m_current.emplace();
        return *m_current;
    }

    const int32_t m_messageId;
    std::mutex m_mutex;
    std::optional<Button> m_current;
    std::vector<Button> m_buttons;
};

std::mutex& CreatorMutex() {
    static std::mutex mutex;
    return mutex;
}

MessageLayerDialogBoxesCreator& Creator() {
    static MessageLayerDialogBoxesCreator creator;
    return creator;
}

}  // namespace

MessageLayerDialogBoxes::~MessageLayerDialogBoxes() = default;

std::shared_ptr<MessageLayerDialogBoxes> CreateMessageLayerDialogBoxes(int32_t messageId) {
    MessageLayerDialogBoxesCreator creator;
    {
        std::lock_guard lock(CreatorMutex());
        creator = Creator();
    }
    if (creator) return creator(messageId);
    return std::make_shared<LoggingDialogBoxes>(messageId);
}

void SetMessageLayerDialogBoxesCreatorForTests(MessageLayerDialogBoxesCreator creator) {
    std::lock_guard lock(CreatorMutex());
    Creator() = std::move(creator);
}

}  // namespace fluimodels
