#include "Platform/AppKit/MessageBoxController.h"

#include <utility>

#include "Core/Helper/Logging/ROVovaduz.h"

namespace flplatform {

void MessageBoxController::setTitle(const std::string& title) {
    std::lock_guard lock(m_mutex);
    m_title = title;
}

void MessageBoxController::setMessage(const std::string& message) {
    std::lock_guard lock(m_mutex);
    m_message = message;
}

void MessageBoxController::setShouldLoadAccountImage(bool load) {
    std::lock_guard lock(m_mutex);
    m_loadAccountImage = load;
}

void MessageBoxController::setTitleForButton(const std::string& title, int64_t button) {
    std::lock_guard lock(m_mutex);
    m_buttonTitles[button] = title;
}

void MessageBoxController::setCallbackForButton(ButtonBlock callback, int64_t button) {
    std::lock_guard lock(m_mutex);
    m_buttonCallbacks[button] = std::move(callback);
}

void MessageBoxController::setTimerButton(int64_t button) {
    std::lock_guard lock(m_mutex);
    m_timerButton = button;
}

void MessageBoxController::setTimerSeconds(uint32_t seconds) {
    std::lock_guard lock(m_mutex);
    m_timerSeconds = seconds;
}

void MessageBoxController::setBlockedForRemoteInput(bool blocked) {
    std::lock_guard lock(m_mutex);
    m_blockedForRemoteInput = blocked;
}

void MessageBoxController::setSoundName(const std::string& name) {
    std::lock_guard lock(m_mutex);
    m_soundName = name;
}

void MessageBoxController::setAdditionalCheckButtonTitle(const std::string& title) {
    std::lock_guard lock(m_mutex);
    m_checkButtonTitle = title;
}

void MessageBoxController::setAdditionalCheckButtonState(int state) {
    std::lock_guard lock(m_mutex);
    m_checkButtonState = state;
}

int MessageBoxController::additionalCheckButtonState() const {
    std::lock_guard lock(m_mutex);
    return m_checkButtonState;
}

void MessageBoxController::setMessageBoxCallback(ResultBlock callback) {
    std::lock_guard lock(m_mutex);
    m_resultBlock = std::move(callback);
}

void MessageBoxController::showMessageBox() {
    ROVovaduz::sharedInstance().logMessage("MessageBoxController::showMessageBox: " + Describe());
}

int64_t MessageBoxController::showMessageBoxModal() {
    ROVovaduz::sharedInstance().logMessage("MessageBoxController::showMessageBoxModal: " + Describe() +
                                           " (answered without a button)");
    ResultBlock block;
    {
        std::lock_guard lock(m_mutex);
        block = m_resultBlock;
    }
    if (block) block(-1);
    return -1;
}

void MessageBoxController::closeMessageBox(int64_t /*button*/) {}

int64_t MessageBoxController::windowNumber() const { return 0; }

bool MessageBoxController::isReadyToDestroy() const { return true; }

std::string MessageBoxController::Describe() const {
    std::lock_guard lock(m_mutex);
    std::string text = "title \"" + m_title + "\", message \"" + m_message + "\", buttons [";
    bool first = true;
    for (const auto& [index, title] : m_buttonTitles) {
        if (!first) text += ", ";
        first = false;
        text += std::to_string(index) + ": \"" + title + "\"";
    }
    text += "]";
    if (!m_checkButtonTitle.empty()) text += ", check box \"" + m_checkButtonTitle + "\"";
    if (m_timerSeconds != 0) {
        text += ", timer " + std::to_string(m_timerSeconds) + " s on " + std::to_string(m_timerButton);
    }
    if (m_blockedForRemoteInput) text += ", blocked for remote input";
    return text;
}

}  // namespace flplatform
