#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace flplatform {

// The window behind a message box. This program has no windowing system of its own: the controller keeps
// what the box was given, writes each box it is asked to show to the log (level 100) and shows nothing.
// A modal run is answered at once with "no button" (-1), so nothing waits for a user who cannot see it.
class MessageBoxController {
public:
    // Gets the pressed button (-1 for none).
    using ResultBlock = std::function<void(int64_t pressed)>;
    using ButtonBlock = std::function<void()>;

    void setTitle(const std::string& title);
    void setMessage(const std::string& message);
    void setShouldLoadAccountImage(bool load);
    void setTitleForButton(const std::string& title, int64_t button);
    void setCallbackForButton(ButtonBlock callback, int64_t button);
    void setTimerButton(int64_t button);
    void setTimerSeconds(uint32_t seconds);
    void setBlockedForRemoteInput(bool blocked);
    void setSoundName(const std::string& name);
    void setAdditionalCheckButtonTitle(const std::string& title);
    void setAdditionalCheckButtonState(int state);
    int additionalCheckButtonState() const;
    void setMessageBoxCallback(ResultBlock callback);

    // Logs the box; no window appears.
    void showMessageBox();
    // Logs the box and answers -1 at once.
    int64_t showMessageBoxModal();
    void closeMessageBox(int64_t button);

    // 0: the box has no window.
    int64_t windowNumber() const;
    bool isReadyToDestroy() const;

    // The one-line description that the log receives.
    std::string Describe() const;

private:
    mutable std::mutex m_mutex;
    std::string m_title;
    std::string m_message;
    bool m_loadAccountImage = false;
    std::map<int64_t, std::string> m_buttonTitles;
    std::map<int64_t, ButtonBlock> m_buttonCallbacks;
    int64_t m_timerButton = -1;
    uint32_t m_timerSeconds = 0;
    bool m_blockedForRemoteInput = false;
    std::string m_soundName;
    std::string m_checkButtonTitle;
    int m_checkButtonState = 0;
    ResultBlock m_resultBlock;
};

}  // namespace flplatform
