#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Application/Shared/IMessageBox.h"

namespace flplatform {
class MessageBoxController;
}

namespace flgui {

// The message box of the user-interface process, drawn by the desktop's message-box controller. The
// creation functions make boxes through the process-wide box creator, which is this class unless another
// creator was installed (tests install one that returns a recording box).
class CMessageBoxImpl : public flshared::IMessageBox {
public:
    using Creator = std::function<std::shared_ptr<flshared::IMessageBox>()>;

    // A new, empty box.
    static std::shared_ptr<flshared::IMessageBox> Create();
    // A new box with the title and message, each button kind that is not 0 set as button 1 to 4 with its
    // translated text and no callback, and, when the timer button is not 0, the timer on that button.
    static std::shared_ptr<flshared::IMessageBox> CreateWithButtons(
        const std::wstring& title, const std::wstring& message, MBBtn button1, MBBtn button2, MBBtn button3,
        MBBtn button4, MessageBoxButton timerButton, uint32_t timerSeconds);
    // A new box with the title and message, no buttons, and the don't-show-again check box stored under the
    // key when the key is not empty.
    static std::shared_ptr<flshared::IMessageBox> CreateWithDontShowKey(const std::wstring& title,
                                                                        const std::wstring& message,
                                                                        const std::wstring& dontShowKey);

    // Installs the process-wide box creator; an empty creator restores this class.
    static void SetCreator(Creator creator);

    CMessageBoxImpl();
    ~CMessageBoxImpl() override;

    void SetTitle(const std::wstring& title) override;
    void SetMessage(const std::wstring& message) override;
    void SetShouldLoadAccountImage(int32_t imageKind) override;
    void SetButton(MessageBoxButton index, const std::wstring& text, ButtonCallback callback) override;
    void SetExtraFlag(int32_t flag) override;
    void setDontShowAgainCheckBoxKey(const std::wstring& key) override;
    void SetTimer(uint32_t seconds, MessageBoxButton index) override;
    void SetBlockedForRemoteInput() override;
    void SetSound(uint32_t soundType) override;
    void Show() override;
    void ShowWithCallback(ResultCallback callback) override;
    MessageBoxButton ShowModal() override;
    bool IsVisible() const override;
    bool IsReadyToDestroy() const override;

private:
    // Positions -1 to 3 reach the controller as they are, 4 as -1, any other as 1.
    static int64_t ToControllerButton(MessageBoxButton button);
    // Answers outside -1..3 read as the second button.
    static MessageBoxButton FromControllerButton(int64_t button);
    // Sets the controller's answer block from the callback (may be empty).
    void SetResultBlock(ResultCallback callback);

    std::shared_ptr<flplatform::MessageBoxController> m_controller;
};

}  // namespace flgui
