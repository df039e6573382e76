#include "Application/MessageLayer/CMessageLayer.h"

#include <exception>
#include <mutex>
#include <utility>

#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"
#include "Application/MessageBoxes/CMessageBoxImpl.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/MessageLayer/HostedBrowserDialog.h"
#include "Application/Shared/ITrayNotificationHandler.h"
#include "Application/Shared/KeepAliveConnectionObserver.h"
#include "Application/Translation/TranslateString.h"
#include "Core/Backend/CreativeSystem/ICreativeBackend.h"
#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemHelpers/SystemNames.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Shared/OpenUrl.h"
#include "Core/UIModels/MessageLayerDialogBoxes/MessageLayerDialogBoxes.h"
#include "Platform/Time/Clock.h"

namespace flgui {

namespace {

using ButtonProperties = CMessageLayer::ButtonProperties;
using ButtonAction = CMessageLayer::ButtonAction;
using MessageBoxButton = flshared::IMessageBox::MessageBoxButton;

// Message command parameters.
constexpr uint8_t ParamMessageText = 8;
constexpr uint8_t ParamTitle = 20;
constexpr uint8_t ParamHoldBack = 21;
constexpr uint8_t ParamText22 = 22;
constexpr uint8_t ParamDisplayType = 23;
constexpr uint8_t ParamWebAddress = 24;
constexpr uint8_t ParamOfferDontShow = 25;
constexpr uint8_t ParamMessageId = 26;
constexpr uint8_t ParamText27 = 27;
constexpr uint8_t ParamButtons = 28;
constexpr uint8_t ParamValue29 = 29;
constexpr uint8_t ParamMode = 30;
constexpr uint8_t ParamText31 = 31;
constexpr uint8_t ParamDialogHeight = 32;
constexpr uint8_t ParamDialogWidth = 33;
constexpr uint8_t ParamShowCondition = 35;

// Request parameters.
constexpr uint8_t RequestParamId = 1;
constexpr uint8_t RequestParamLanguage = 2;
constexpr uint8_t RequestParamCountry = 3;
constexpr uint8_t RequestParamClientId = 4;
constexpr uint8_t RequestParamVersion = 5;
constexpr uint8_t RequestParamEdition = 6;

// Action types.
constexpr uint32_t ActionNone = 0;
constexpr uint32_t ActionCompleted = 1;
constexpr uint32_t ActionOpenUrl = 4;
constexpr uint32_t ActionAuto = 5;
constexpr uint32_t ActionTimed = 9;

constexpr wchar_t LoggedInSetting[] = L"Is_Logged_In";
constexpr wchar_t ClientIdSetting[] = L"ClientIdOfSession";
constexpr wchar_t ClientIcSetting[] = L"ClientIC";
constexpr wchar_t VersionSetting[] = L"Version";
constexpr wchar_t DontShowKeyPrefix[] = L"MsgBoxDontShow\\ML";

using MessageSignal = flstd::DirectSignal<void(int32_t)>;

struct LayerState {
    // The kept messages.
    std::mutex tableMutex;
    std::map<int32_t, CMessageLayer::MessageParameters> messages;

    // The message signals; held while their slots run.
    std::mutex signalMutex;
    std::map<int32_t, std::unique_ptr<MessageSignal>> signals;

    // The creative backend and the observer of Init.
    std::mutex initMutex;
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend;
    std::unique_ptr<flshared::KeepAliveConnectionObserver> observer;

    // Registered with the tray notification handler; the layer never raises it.
    flshared::ITrayNotificationHandler::CreateSignal traySignal;
};

LayerState& State() {
    static LayerState state;
    return state;
}

std::shared_ptr<flcreativesystem::ICreativeBackend> CreativeBackend() {
    auto& state = State();
    std::lock_guard lock(state.initMutex);
    return state.creativeBackend;
}

int32_t ClientId(const std::shared_ptr<flsettings::ISettings>& settings) {
    return settings ? settings->GetInt(ClientIdSetting) : 0;
}

std::wstring ReadString(const flhelper::BCommand& command, uint8_t id) {
    return command.GetParamString(id).second;
}

int32_t ReadInt(const flhelper::BCommand& command, uint8_t id) { return command.GetParamInt32(id).second; }

bool ReadBool(const flhelper::BCommand& command, uint8_t id) { return command.GetParamBool(id).second; }

// The message-box index of a button id; nothing for ids that are not displayed.
std::optional<MessageBoxButton> ButtonIndexOf(uint32_t buttonId) {
    switch (buttonId) {
        case 1:
            return 0;
        case 3:
            return 1;
        case 2:
            return 2;
        case 4:
            return 3;
        default:
            return std::nullopt;
    }
}

bool InMessageIdRange(int32_t messageId) {
    return messageId >= CMessageLayer::FirstMessageId && messageId <= CMessageLayer::LastMessageId;
}

// The address as it is opened: "www." addresses as https.
std::wstring OpenableAddress(const std::wstring& address) {
    if (address.rfind(L"www.", 0) == 0) return L"https://" + address;
    return address;
}

}  // namespace

void CMessageLayer::Init(const std::weak_ptr<flshared::ITrayNotificationHandler>& trayNotificationHandler,
                         const std::shared_ptr<flaccount::IAccount>& /*account*/,
                         std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend) {
    auto& state = State();
    auto observer = std::make_unique<flshared::KeepAliveConnectionObserver>();
    {
        std::lock_guard lock(state.initMutex);
        state.creativeBackend = std::move(creativeBackend);
    }
    // Registered before it is stored, so a coming online during the registration finds no lock held.
    observer->Register([] { AcquireStartupMessages(); }, true);
    std::unique_ptr<flshared::KeepAliveConnectionObserver> previous;
    {
        std::lock_guard lock(state.initMutex);
        previous = std::exchange(state.observer, std::move(observer));
    }
    previous.reset();

    const auto settings = flshared::SettingsHolder::Get();
    if (settings && settings->GetBool(LoggedInSetting) && ClientId(settings) != 0) AcquireStartupMessages();

    if (const auto handler = trayNotificationHandler.lock())
        handler->RegisterForCreateNotifications(state.traySignal);
}

void CMessageLayer::Shutdown() {
    auto& state = State();
    std::unique_ptr<flshared::KeepAliveConnectionObserver> observer;
    std::shared_ptr<flcreativesystem::ICreativeBackend> backend;
    {
        std::lock_guard lock(state.initMutex);
        observer = std::move(state.observer);
        backend = std::move(state.creativeBackend);
    }
    // Destroyed outside the lock: the observer waits for a call of AcquireStartupMessages under way.
    observer.reset();
    backend.reset();
}

void CMessageLayer::AcquireMessageFromMaster(int32_t messageId, bool force) {
    if (!force && IsMessageSaved(messageId)) return;
    const auto settings = flshared::SettingsHolder::Get();
    const int32_t clientId = ClientId(settings);
    if (clientId == 0) {
        FL_LOG(LogLevelCritical, L"CMessageLayer::AcquireMessageFromMaster: no Ferrolink ID");
        return;
    }
    {
        auto& state = State();
        std::lock_guard lock(state.tableMutex);
        state.messages[messageId] = MessageParameters();
    }

    flhelper::BCommand request(RequestCommandType, RequestCommandClass);
    request.AddParamUInt32(RequestParamId, static_cast<uint32_t>(messageId));
    request.AddParamString(RequestParamLanguage, flshared::TranslateString("IDS_LNG"));
    request.AddParamString(RequestParamCountry, GetLocaleCountryCode());
    request.AddParamUInt32(RequestParamClientId, static_cast<uint32_t>(clientId));
    request.AddParamString(RequestParamVersion, settings->GetString(VersionSetting));
    request.AddParamString(RequestParamEdition, flversion::GetEditionCode());

    const auto interProcess = flinterprocessbase::InterProcessHolder::Get();
    if (!interProcess) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CMessageLayer::AcquireMessageFromMaster: no IPC object, message %1% not "
                           L"requested") %
                messageId);
        return;
    }
    interProcess->SendCommand(
        request, NetworkProcessMask,
        [](const flhelper::BCommand& answer, uint8_t result) { DisplayBCommandMessage(answer, result); },
        RequestTimeoutSeconds, false);
}

void CMessageLayer::AcquireStartupMessages() {
    const bool meetingJoin = flversion::IsMeetingJoinEdition();
    const bool meetingBrand = flversion::IsGathraEdition();
    if (meetingJoin) AcquireMessageFromMaster(39, false);
    if (!meetingBrand) AcquireMessageFromMaster(1, false);
    if (meetingJoin && !flversion::IsCustomizedEdition()) AcquireMessageFromMaster(33, false);
    if (!meetingBrand) AcquireMessageFromMaster(34, false);
    if (flversion::IsEditionSet1_5_6_24()) {
        AcquireMessageFromMaster(36, false);
        AcquireMessageFromMaster(50, false);
    }
}

void CMessageLayer::OnSessionEndCode(int32_t code) {
    if (code == 0 || code == 10802) return;
    const bool meetingBrand = flversion::IsGathraEdition();
    if (!meetingBrand) AcquireMessageFromMaster(6, false);
    AcquireMessageFromMaster(meetingBrand ? 47 : 14, false);
}

void CMessageLayer::SaveBCommand(const flhelper::BCommand& command) {
    if (!command.HasParam(ParamMessageId)) {
        FL_LOG(LogLevelInfo, L"CMessageLayer::SaveBCommand: Message id was not set.");
        return;
    }
    const MessageParameters message = GetMessageParametersFromBCommand(command);
    const int32_t messageId = message.messageId;
    auto& state = State();
    {
        std::lock_guard lock(state.tableMutex);
        state.messages[messageId] = message;
    }
    if (!message.valid) {
        FL_LOG_FORMAT(
            LogLevelInfo,
            boost::wformat(L"CMessageLayer::SaveBCommand: Message with id %1% was invalid") % messageId);
        return;
    }
    FL_LOG_FORMAT(
        LogLevelVerbose,
        boost::wformat(L"CMessageLayer::SaveBCommand: Received and saved message with ID %1%") % messageId);
    std::lock_guard lock(state.signalMutex);
    const auto found = state.signals.find(messageId);
    if (found != state.signals.end()) found->second->Emit(messageId);
}

void CMessageLayer::DisplayBCommandMessage(const flhelper::BCommand& command, uint8_t callbackResult) {
    if (callbackResult == flinterprocessbase::IInterProcessBase::ResultFailed) {
        FL_LOG(LogLevelInfo, L"CMessageLayer::DisplayBCommandMessage: canceled");
        return;
    }
    if (callbackResult == flinterprocessbase::IInterProcessBase::ResultTimedOut) {
        FL_LOG(LogLevelWarning, L"CMessageLayer::DisplayBCommandMessage: Timeout for master message.");
        return;
    }
    if (!command.HasParam(ParamMessageId)) {
        FL_LOG(LogLevelError, L"CMessageLayer::DisplayBCommandMessage: Message id not set");
        return;
    }
    const MessageParameters message = GetMessageParametersFromBCommand(command);
    if (!message.valid) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CMessageLayer::DisplayBCommandMessage: Invalid message. Message ID %1%") %
                message.messageId);
        return;
    }
    if (!command.HasParam(ParamMode)) return;
    const int32_t mode = ReadInt(command, ParamMode);
    if (mode == ModeKeep) {
        SaveBCommand(command);
    } else if (mode == ModeShowNow) {
        if (!message.holdBack) ShowSpecificMessage(message, GetStandardPlaceholders(), {}, {});
    } else {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CMessageLayer::DisplayBCommandMessage: Invalid message mode %1% for Master "
                           L"message %2%.") %
                mode % message.messageId);
    }
}

flstd::SignalConnection CMessageLayer::RegisterForMessage(MessageSlot slot, int32_t messageId, bool fetch) {
    auto& state = State();
    flstd::SignalConnection connection;
    {
        std::lock_guard lock(state.signalMutex);
        auto& signal = state.signals[messageId];
        if (!signal) signal = std::make_unique<MessageSignal>();
        connection = signal->Connect(slot);
        if (IsMessageSaved(messageId)) {
            if (slot) slot(messageId);
            return connection;
        }
    }
    // Sent without the signal lock: a reply may arrive before the send returns and raise this signal.
    if (fetch) AcquireMessageFromMaster(messageId, false);
    return connection;
}

std::wstring CMessageLayer::GetMessageText(int32_t messageId) {
    auto& state = State();
    std::lock_guard lock(state.tableMutex);
    const auto found = state.messages.find(messageId);
    if (found == state.messages.end() || !found->second.valid) return {};
    return found->second.messageText;
}

CMessageLayer::ShowMessageFromID_Result CMessageLayer::ShowMessageFromID(int32_t messageId,
                                                                         const PlaceholderMap& placeholders,
                                                                         ResultCallback resultCallback) {
    if (!InMessageIdRange(messageId)) {
        FL_LOG_FORMAT(LogLevelInfo,
                      boost::wformat(L"MessageLayer.ShowMessageFromID: invalid message ID %1%") % messageId);
        return InvalidId;
    }
    const auto backend = CreativeBackend();
    if (!backend) return ShowSavedMessage(messageId, placeholders, resultCallback, {});

    uint32_t kind = 0;
    switch (messageId) {
        case 6:
            kind = 1;
            break;
        case 14:
        case 47:
            kind = 5;
            break;
        case 34:
            kind = 8;
            break;
        case 46:
            kind = 15;
            break;
        default:
            return ShowSavedMessage(messageId, placeholders, resultCallback, {});
    }

    const StatisticsRecorder recorder = fluimodels::CreateMessageLayerDialogBoxes(messageId);
    auto fallback = [messageId, placeholders, resultCallback, recorder] {
        ShowSavedMessage(messageId, placeholders, resultCallback, recorder);
    };
    if (kind == 8) {
        const auto timeout = GetButtonTimeout(34);
        auto completion = [resultCallback](bool completed) {
            if (!resultCallback) return;
            resultCallback(static_cast<ButtonAction>(completed ? ActionCompleted : ActionTimed), false);
        };
        backend->ShowTimedCreative(completion, fallback,
                                   timeout ? static_cast<uint32_t>(timeout->count()) : 0);
    } else {
        backend->ShowCreative(kind, fallback);
    }
    return Shown;
}

bool CMessageLayer::ShowResultIsFailure(ShowMessageFromID_Result result) {
    return result == InvalidId || result == NotAvailable;
}

CMessageLayer::MessageParameters CMessageLayer::GetMessageParametersFromBCommand(
    const flhelper::BCommand& command) {
    MessageParameters message;
    message.messageText = UnescapeNewlines(ReadString(command, ParamMessageText));
    message.title = UnescapeNewlines(ReadString(command, ParamTitle));
    message.webAddress = ReadString(command, ParamWebAddress);
    message.text27 = ReadString(command, ParamText27);
    message.displayType = ReadInt(command, ParamDisplayType);
    message.text22 = UnescapeNewlines(ReadString(command, ParamText22));
    message.holdBack = ReadBool(command, ParamHoldBack);
    try {
        auto [buttons, consumed] = flhelper::ByteArrayHelper::ByteArrayTupleToVector<ButtonProperties>(
            command.GetParam(ParamButtons), [](const flstd::ByteArrayWrapper& element) {
                return flhelper::CButtonPropertiesType::ReadButtonProperties(element);
            });
        if (consumed > 0) message.buttons = std::move(buttons);
    } catch (const std::exception& error) {
        FL_LOG(LogLevelCritical, std::wstring(L"CMessageLayer::GetMessageParametersFromBCommand(): ") +
                                     L"Caught exception while retrieving ButtonProperties: " + L" " +
                                     flstd::Utf8ToWide(error.what()));
    }
    message.value29 = ReadInt(command, ParamValue29);
    message.offerDontShowAgain = ReadBool(command, ParamOfferDontShow);
    message.messageId = ReadInt(command, ParamMessageId);
    message.text31 = ReadString(command, ParamText31);
    message.dialogHeight = ReadInt(command, ParamDialogHeight);
    message.dialogWidth = ReadInt(command, ParamDialogWidth);
    message.showCondition = ReadInt(command, ParamShowCondition);
    message.receivedAt = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                  flplatform::Clock::Get().MonotonicNow().time_since_epoch())
                                                  .count());
    message.valid = IsMessageValid(message);
    return message;
}

bool CMessageLayer::IsMessageValid(const MessageParameters& message) {
    if (message.displayType == DisplayHostedBrowser && !IsValidUrl(message.webAddress)) return false;
    for (const auto& button : message.buttons) {
        if (button.actionType == ActionOpenUrl && !IsValidUrl(button.actionParameter)) return false;
    }
    switch (message.displayType) {
        case DisplayMessageBox:
        case DisplayAutoAction:
            return true;
        case DisplayHostedBrowser: {
            const auto inRange = [](int32_t side) { return side >= 1 && side <= MaxDialogSide; };
            return inRange(message.dialogHeight) && inRange(message.dialogWidth);
        }
        case DisplayData:
            return !message.messageText.empty();
        default:
            return false;
    }
}

bool CMessageLayer::IsValidUrl(const std::wstring& url) {
    for (const wchar_t* prefix : {L"http://", L"www.", L"https://"}) {
        if (url.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

std::wstring CMessageLayer::UnescapeNewlines(const std::wstring& text) {
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
            result.push_back(L'\n');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

void CMessageLayer::ReplaceFirst(std::wstring& text, const std::wstring& key, const std::wstring& value) {
    if (key.empty()) return;
    const auto position = text.find(key);
    if (position != std::wstring::npos) text.replace(position, key.size(), value);
}

void CMessageLayer::ApplyPlaceholders(MessageParameters& message, const PlaceholderMap& placeholders) {
    for (const auto& [key, value] : placeholders) {
        for (std::wstring* text : {&message.messageText, &message.title, &message.webAddress, &message.text27,
                                   &message.text22, &message.text31}) {
            ReplaceFirst(*text, key, value);
        }
        for (auto& button : message.buttons) ReplaceFirst(button.actionParameter, key, value);
    }
}

CMessageLayer::PlaceholderMap CMessageLayer::GetStandardPlaceholders() {
    const auto settings = flshared::SettingsHolder::Get();
    PlaceholderMap placeholders;
    placeholders[L"@@id@@"] = std::to_wstring(ClientId(settings));
    placeholders[L"@@ic@@"] = std::to_wstring(settings ? settings->GetInt(ClientIcSetting) : 0);
    placeholders[L"@@lng@@"] = flshared::TranslateString("IDS_LNG");
    placeholders[L"@@version@@"] = settings ? settings->GetString(VersionSetting) : std::wstring();
    placeholders[L"@@companyname@@"] = std::wstring();
    return placeholders;
}

std::optional<std::chrono::seconds> CMessageLayer::GetButtonTimeout(int32_t messageId) {
    auto& state = State();
    std::lock_guard lock(state.tableMutex);
    const auto found = state.messages.find(messageId);
    if (found == state.messages.end()) return std::nullopt;
    for (const auto& button : found->second.buttons) {
        if (button.actionType == ActionTimed && button.timeoutSeconds != 0) {
            return std::chrono::seconds(button.timeoutSeconds);
        }
    }
    return std::nullopt;
}

bool CMessageLayer::IsMessageSaved(int32_t messageId) {
    auto& state = State();
    std::lock_guard lock(state.tableMutex);
    const auto found = state.messages.find(messageId);
    return found != state.messages.end() && found->second.valid;
}

CMessageLayer::MessageParameters CMessageLayer::GetSavedMessage(int32_t messageId) {
    auto& state = State();
    std::lock_guard lock(state.tableMutex);
    const auto found = state.messages.find(messageId);
    return found == state.messages.end() ? MessageParameters() : found->second;
}

CMessageLayer::ShowMessageFromID_Result CMessageLayer::ShowSavedMessage(int32_t messageId,
                                                                        const PlaceholderMap& placeholders,
                                                                        const ResultCallback& resultCallback,
                                                                        const StatisticsRecorder& recorder) {
    MessageParameters message = GetSavedMessage(messageId);
    if (!message.valid) return NotAvailable;
    ApplyPlaceholders(message, placeholders);
    return ShowSpecificMessage(std::move(message), GetStandardPlaceholders(), resultCallback, recorder)
               ? Shown
               : NotShown;
}

bool CMessageLayer::ShowSpecificMessage(MessageParameters message, const PlaceholderMap& placeholders,
                                        const ResultCallback& resultCallback,
                                        const StatisticsRecorder& recorder) {
    if (message.showCondition == ConditionNever) return false;
    if (message.showCondition == ConditionConnectedOrAdmin) {
        const auto interProcess = flinterprocessbase::InterProcessHolder::Get();
        const bool connected = interProcess && interProcess->IsConnectedTo();
        if (!connected && !IsProcessOwnerAdmin()) return false;
    }
    ApplyPlaceholders(message, placeholders);

    switch (message.displayType) {
        case DisplayMessageBox: {
            std::wstring dontShowKey;
            if (message.offerDontShowAgain) {
                dontShowKey = DontShowKeyPrefix + std::to_wstring(message.messageId);
                const auto settings = flshared::SettingsHolder::Get();
                if (settings && settings->GetBool(dontShowKey)) return false;
            }
            const bool blockRemote = message.messageId == 34 || message.messageId == 46;
            ShowMessageBox(message.title, message.messageText, dontShowKey, message.buttons, blockRemote,
                           resultCallback, recorder);
            return true;
        }
        case DisplayHostedBrowser: {
            HostedBrowserDialog::Description description;
            description.webAddress = message.webAddress;
            for (const auto& button : message.buttons) {
                description.buttons.push_back({button, GetCallbackToButton(button, {})});
            }
            if (message.dialogWidth > 0 && message.dialogHeight > 0) {
                description.size = flshared::Dimensions{message.dialogWidth, message.dialogHeight};
            } else {
                FL_LOG(LogLevelInfo,
                       L"CMessageLayer::ShowSpecificMessage: Invalid window size for HostedBrowserDialog");
            }
            HostedBrowserDialog::Present(description);
            return true;
        }
        case DisplayAutoAction:
            ExecuteAutoAction(message);
            return true;
        case DisplayData:
            return false;
        default:
            FL_LOG_FORMAT(
                LogLevelInfo,
                boost::wformat(L"CMessageLayer::ShowSpecificMessage: No matching display type found: %1%") %
                    message.displayType);
            return false;
    }
}

void CMessageLayer::ShowMessageBox(const std::wstring& title, const std::wstring& message,
                                   const std::wstring& dontShowKey,
                                   const std::vector<ButtonProperties>& buttons, bool blockRemote,
                                   const ResultCallback& resultCallback, const StatisticsRecorder& recorder) {
    const auto box = CMessageBoxImpl::CreateWithDontShowKey(title, message, dontShowKey);
    if (!box) return;
    if (blockRemote) box->SetBlockedForRemoteInput();
    ButtonActionMap actions;
    for (const auto& button : buttons) {
        auto callback = GetCallbackToButton(button, recorder);
        const auto index = ButtonIndexOf(button.buttonId);
        if (!index) {
            FL_LOG(LogLevelInfo,
                   L"CMessageLayer::ShowMessageBox: Invalid Button ID. No Button displayed for this ID.");
            continue;
        }
        box->SetButton(*index, button.text, std::move(callback));
        actions[*index] = button.actionType;
        if (button.timeoutSeconds != 0) box->SetTimer(button.timeoutSeconds, *index);
    }

    const auto handler = MessageBoxHandlerHolder::Get();
    if (!handler) return;
    flshared::IMessageBox::ResultCallback boxCallback;
    if (resultCallback) {
        boxCallback = [actions, resultCallback](MessageBoxButton pressed, bool checkBoxState) {
            DispatchButtonResult(pressed, checkBoxState, actions, resultCallback);
        };
    }
    box->ShowWithCallback(std::move(boxCallback));
    handler->AddMessageBox(box);
}

void CMessageLayer::DispatchButtonResult(MessageBoxButton pressed, bool checkBoxState,
                                         const ButtonActionMap& actions,
                                         const ResultCallback& resultCallback) {
    const auto found = actions.find(pressed);
    if (found == actions.end() || !resultCallback) return;
    resultCallback(found->second, checkBoxState);
}

CMessageLayer::ButtonCallback CMessageLayer::GetCallbackToButton(const ButtonProperties& button,
                                                                 const StatisticsRecorder& recorder) {
    switch (static_cast<uint32_t>(button.actionType)) {
        case ActionNone:
            return {};
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 9:
            return GetStatisticsButtonCB({}, recorder, button);
        case ActionOpenUrl: {
            const std::wstring address = button.actionParameter;
            return GetStatisticsButtonCB([address] { ShowBrowserWindow(address); }, recorder, button);
        }
        case ActionAuto:
            FL_LOG(LogLevelInfo,
                   L"CMessageLayer::GetCallbackToButton: Action type \"Auto\" invalid for message box.");
            return {};
        default:
            FL_LOG(LogLevelInfo, L"CMessageLayer::GetCallbackToButton: invalid action type for message box.");
            return GetStatisticsButtonCB({}, recorder, button);
    }
}

CMessageLayer::ButtonCallback CMessageLayer::GetStatisticsButtonCB(ButtonCallback inner,
                                                                   const StatisticsRecorder& recorder,
                                                                   const ButtonProperties& button) {
    if (!recorder) return inner;
    return [inner = std::move(inner), recorder, buttonId = button.buttonId,
            actionType = static_cast<uint32_t>(button.actionType), text = button.text,
            actionParameter = button.actionParameter] {
        recorder->CommitButton();
        recorder->SetButtonAction(buttonId, actionType);
        recorder->SetButtonText(text);
        if (actionType == ActionOpenUrl && !actionParameter.empty())
            recorder->SetButtonActionParameter(actionParameter);
        if (inner) inner();
    };
}

void CMessageLayer::ExecuteAutoAction(const MessageParameters& message) {
    if (message.buttons.empty()) {
        FL_LOG(LogLevelInfo,
               L"CMessageLayer::ExecuteAutoAction: No properties for auto action. Nothing done.");
        return;
    }
    const auto callback = GetCallbackToButton(message.buttons.front(), {});
    if (!callback) {
        FL_LOG(LogLevelInfo,
               L"CMessageLayer::ExecuteAutoAction: Function for auto action is null. Nothing done.");
        return;
    }
    callback();
}

void CMessageLayer::ShowBrowserWindow(const std::wstring& webAddress) {
    if (!IsValidUrl(webAddress)) {
        FL_LOG(LogLevelInfo,
               L"CMessageLayer::ShowBrowserWindow: URL is not valid. no browser window opened.");
        return;
    }
    flshared::OpenUrl(OpenableAddress(webAddress));
}

void CMessageLayer::ResetForTests() {
    Shutdown();
    auto& state = State();
    {
        std::lock_guard lock(state.tableMutex);
        state.messages.clear();
    }
    std::lock_guard lock(state.signalMutex);
    state.signals.clear();
}

}  // namespace flgui
