#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace flshared {

// A message box as the program's components build it: texts, up to four buttons with their callbacks, an
// optional don't-show-again check box, a timer that presses a button, and the ways of showing it. The
// implementation does all view work on the main thread; the setters may be called from any thread before
// the box is shown.
class IMessageBox {
public:
    // Position of a button and the result of a shown box: -1 no button (closed, cancelled, timed out),
    // 0 to 3 the first to fourth button.
    using MessageBoxButton = int32_t;
    static constexpr MessageBoxButton NoButton = -1;

    // Button kind: the text a button shows; 0 leaves the button out where a kind is given.
    using MBBtn = uint32_t;
    static constexpr MBBtn MBBtn_None = 0;
    static constexpr MBBtn MBBtn_OK = 1;
    static constexpr MBBtn MBBtn_Cancel = 2;

    // Runs when its button is pressed.
    using ButtonCallback = std::function<void()>;
    // Gets the pressed button and the state of the check box when the box is answered.
    using ResultCallback = std::function<void(MessageBoxButton pressed, bool checkBoxState)>;

    virtual ~IMessageBox();

    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void SetMessage(const std::wstring& message) = 0;
    // Kind 4 shows the account picture; other kinds change nothing.
    virtual void SetShouldLoadAccountImage(int32_t imageKind) = 0;
    // Index 0 to 3; the callback may be empty.
    virtual void SetButton(MessageBoxButton index, const std::wstring& text, ButtonCallback callback) = 0;
    // SetButton with index 0 and 1.
    virtual void SetFirstButton(const std::wstring& text, ButtonCallback callback);
    virtual void SetSecondButton(const std::wstring& text, ButtonCallback callback);
    // No effect on this side.
    virtual void SetExtraFlag(int32_t flag) = 0;
    // With a key that is not empty: adds an unticked don't-show-again check box whose state is stored under
    // that settings key when the box is answered. An empty key does nothing.
    virtual void setDontShowAgainCheckBoxKey(const std::wstring& key) = 0;
    // Presses the button at `index` after `seconds`.
    virtual void SetTimer(uint32_t seconds, MessageBoxButton index) = 0;
    // Remote input cannot answer the box.
    virtual void SetBlockedForRemoteInput() = 0;
    virtual void SetSound(uint32_t soundType) = 0;

    // Shows the box on the main thread and returns at once.
    virtual void Show() = 0;
    // The same; the callback (may be empty) gets the answer.
    virtual void ShowWithCallback(ResultCallback callback) = 0;
    // Shows the box and waits for the answer: the pressed button, or NoButton.
    virtual MessageBoxButton ShowModal() = 0;

    // Whether its window is on the screen.
    virtual bool IsVisible() const = 0;
    // Whether nothing of the box is busy any more, so that it can be released.
    virtual bool IsReadyToDestroy() const = 0;

    // The translated text of a button kind; "Undefined" for a kind without a text.
    static std::wstring GetButtonTextId(MBBtn kind);
};

}  // namespace flshared
