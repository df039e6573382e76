#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Shared/IMessageBox.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/CButtonPropertiesType.h"
#include "Core/Helper/Signals/SignalConnection.h"

namespace flaccount {
class IAccount;
}
namespace flcreativesystem {
class ICreativeBackend;
}
namespace flshared {
class ITrayNotificationHandler;
}
namespace fluimodels {
class MessageLayerDialogBoxes;
}

namespace flgui {

// The in-product messages the service keeps for its clients (ids 1 to 57). The layer asks the master for a
// message over the inter-process channel (class 3, type 38), keeps every valid answer in a process-wide
// table and shows a kept message on request: as a message box with up to four buttons, a hosted browser
// dialog, an automatic action, or not at all (data that other components read). For a few ids a creative of
// the creative backend is preferred and the kept message is its fallback.
//
// No instances: every operation is static and works on process-wide state. Any thread may call. The kept
// messages have a lock of their own, held only while the table is read or written. The message signals have
// one non-recursive lock that RegisterForMessage and the raising in SaveBCommand hold while slots run, so a
// slot must not call RegisterForMessage. Every failure is logged and dropped; nothing throws to the caller.
//
// Addresses from messages are opened only when they are http or https ("www." is opened as
// "https://www."), through flshared::OpenUrl's argument vector, never a shell.
class CMessageLayer {
public:
    using ButtonProperties = flhelper::CButtonPropertiesType::ButtonProperties;
    using ButtonAction = flhelper::CButtonPropertiesType::ButtonAction;
    using PlaceholderMap = std::map<std::wstring, std::wstring>;
    // Told the action type of the pressed button and the state of the don't-show-again check box.
    using ResultCallback = std::function<void(ButtonAction actionType, bool checkBoxState)>;
    using MessageSlot = std::function<void(int32_t messageId)>;
    using ButtonCallback = flshared::IMessageBox::ButtonCallback;
    using StatisticsRecorder = std::shared_ptr<fluimodels::MessageLayerDialogBoxes>;
    // Message-box button index -> action type of the button shown there.
    using ButtonActionMap = std::map<flshared::IMessageBox::MessageBoxButton, ButtonAction>;

    // Display types.
    static constexpr int32_t DisplayMessageBox = 1;
    static constexpr int32_t DisplayHostedBrowser = 2;
    static constexpr int32_t DisplayAutoAction = 4;
    static constexpr int32_t DisplayData = 5;

    // Message modes of parameter 30.
    static constexpr int32_t ModeKeep = 1;
    static constexpr int32_t ModeShowNow = 2;

    // Show conditions of parameter 35.
    static constexpr int32_t ConditionNever = 1;
    static constexpr int32_t ConditionConnectedOrAdmin = 2;

    static constexpr int32_t FirstMessageId = 1;
    static constexpr int32_t LastMessageId = 57;
    // The largest side of a hosted browser dialog.
    static constexpr int32_t MaxDialogSide = 5000;
    // Seconds the network side has to answer a request.
    static constexpr uint32_t RequestTimeoutSeconds = 10;
    // Command class and type of the request.
    static constexpr uint8_t RequestCommandClass = 3;
    static constexpr uint8_t RequestCommandType = 38;
    // The process mask of the network side.
    static constexpr uint32_t NetworkProcessMask = 1;

    // One message. Every field is zero or empty when its parameter is absent.
    struct MessageParameters {
        std::wstring messageText;               // 8
        std::wstring title;                     // 20
        std::wstring webAddress;                // 24
        std::wstring text27;                    // 27
        int32_t displayType = 0;                // 23
        std::wstring text22;                    // 22
        bool holdBack = false;                  // 21
        std::vector<ButtonProperties> buttons;  // 28
        int32_t value29 = 0;                    // 29
        bool offerDontShowAgain = false;        // 25
        int32_t messageId = 0;                  // 26
        // Monotonic clock in seconds when the record was read.
        int32_t receivedAt = 0;
        std::wstring text31;        // 31
        int32_t dialogHeight = 0;   // 32
        int32_t dialogWidth = 0;    // 33
        int32_t showCondition = 0;  // 35
        bool valid = false;

        friend bool operator==(const MessageParameters&, const MessageParameters&) = default;
    };

    enum ShowMessageFromID_Result : int {
        // Shown, or handed to the creative backend.
        Shown = 1,
        InvalidId = 2,
        // No valid kept message.
        NotAvailable = 3,
        // Kept but not shown: the show condition, the don't-show-again setting or a display type that shows
        // nothing.
        NotShown = 4,
    };

    CMessageLayer() = delete;

    // Keeps the creative backend, requests the start-up messages now when online and on every later coming
    // online, and registers the tray-notification signal with the handler when it still exists. The
    // account is not used.
    static void Init(const std::weak_ptr<flshared::ITrayNotificationHandler>& trayNotificationHandler,
                     const std::shared_ptr<flaccount::IAccount>& account,
                     std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend);
    // Stops the automatic requests and drops the creative backend.
    static void Shutdown();

    // Asks the master for the message; without force nothing is sent while a valid one is kept.
    static void AcquireMessageFromMaster(int32_t messageId, bool force);
    static void AcquireStartupMessages();
    // The meeting session ended with the code.
    static void OnSessionEndCode(int32_t code);
    // Keeps a message command (mode 1 reply, or pushed by the backend).
    static void SaveBCommand(const flhelper::BCommand& command);
    // The reply of a request, with the request's result (0 answer, 1 time-out, 2 failed).
    static void DisplayBCommandMessage(const flhelper::BCommand& command, uint8_t callbackResult);
    // Connects the slot to the message's signal; calls it at once when a valid message is kept, else asks
    // the master for it when `fetch` is set.
    static flstd::SignalConnection RegisterForMessage(MessageSlot slot, int32_t messageId, bool fetch);
    // The text of the kept valid message, else empty.
    static std::wstring GetMessageText(int32_t messageId);
    static ShowMessageFromID_Result ShowMessageFromID(int32_t messageId, const PlaceholderMap& placeholders,
                                                      ResultCallback resultCallback);
    // True for InvalidId and NotAvailable.
    static bool ShowResultIsFailure(ShowMessageFromID_Result result);

    // --- The steps of the operations above -----------------------------------------------------------

    static MessageParameters GetMessageParametersFromBCommand(const flhelper::BCommand& command);
    static bool IsMessageValid(const MessageParameters& message);
    // Begins with "http://", "www." or "https://" (case-sensitive).
    static bool IsValidUrl(const std::wstring& url);
    // Every backslash followed by the letter n becomes one line feed.
    static std::wstring UnescapeNewlines(const std::wstring& text);
    static void ReplaceFirst(std::wstring& text, const std::wstring& key, const std::wstring& value);
    static void ApplyPlaceholders(MessageParameters& message, const PlaceholderMap& placeholders);
    static PlaceholderMap GetStandardPlaceholders();
    // The time-out of the first button of the kept message with action type 9 and a time-out.
    static std::optional<std::chrono::seconds> GetButtonTimeout(int32_t messageId);
    // A valid message with the id is kept.
    static bool IsMessageSaved(int32_t messageId);
    // A copy of the kept record (empty and invalid when none).
    static MessageParameters GetSavedMessage(int32_t messageId);

    static ShowMessageFromID_Result ShowSavedMessage(int32_t messageId, const PlaceholderMap& placeholders,
                                                     const ResultCallback& resultCallback,
                                                     const StatisticsRecorder& recorder);
    // True when something was shown or done.
    static bool ShowSpecificMessage(MessageParameters message, const PlaceholderMap& placeholders,
                                    const ResultCallback& resultCallback, const StatisticsRecorder& recorder);
    static void ShowMessageBox(const std::wstring& title, const std::wstring& message,
                               const std::wstring& dontShowKey, const std::vector<ButtonProperties>& buttons,
                               bool blockRemote, const ResultCallback& resultCallback,
                               const StatisticsRecorder& recorder);
    static void DispatchButtonResult(flshared::IMessageBox::MessageBoxButton pressed, bool checkBoxState,
                                     const ButtonActionMap& actions, const ResultCallback& resultCallback);
    static ButtonCallback GetCallbackToButton(const ButtonProperties& button,
                                              const StatisticsRecorder& recorder);
    static ButtonCallback GetStatisticsButtonCB(ButtonCallback inner, const StatisticsRecorder& recorder,
                                                const ButtonProperties& button);
    static void ExecuteAutoAction(const MessageParameters& message);
    static void ShowBrowserWindow(const std::wstring& webAddress);

    // Tests only: drops the kept messages, the signals, the observer and the creative backend.
    static void ResetForTests();
};

}  // namespace flgui
