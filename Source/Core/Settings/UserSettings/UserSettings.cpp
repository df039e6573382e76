#include "Core/Settings/UserSettings/UserSettings.h"

#include <utility>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Settings/Passwords/EnsureSessionPassword.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"
#include "Core/Settings/Passwords/ReadStoredPasswordData.h"
#include "Core/Settings/Properties/StorageKind.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "Core/Settings/UserSettings/UserSettingsConverter.h"

namespace flshared {

using flsettings::PropertyFlags;
using flsettings::SettingValue;
namespace Flag = flsettings::PropertyFlag;

namespace {

// The attribute word of a user setting: kept locally, neither synchronised nor remoteable.
constexpr PropertyFlags Local = 0x40000001;

UserSettings::ConverterList WithUserConverter() { return {std::make_shared<UserSettingsConverter>()}; }

}  // namespace

UserSettings::UserSettings(const std::wstring& name, IdentifierSource identifierSource)
    : UserSettings(name, std::move(identifierSource),
                   flhelper::CreatePlistStorage(flsettings::StorageKindUser, false)) {}

UserSettings::UserSettings(const std::wstring& name, IdentifierSource identifierSource,
                           std::shared_ptr<flsettings::IStorage> storage)
    : flclientbase::ClientSettings(name, 0, WithUserConverter(), flsettings::RegistryView::Default, storage,
                                   false),
      m_storage(std::move(storage)),
      m_identifierSource(std::move(identifierSource)) {
    RegisterProperties();
}

UserSettings::~UserSettings() = default;

void UserSettings::RegisterProperties() {
    namespace Names = flclientbase::PasswordSettingsNames;
    const SettingValue noText{std::wstring()};
    const SettingValue noBytes{flstd::ByteArrayTuple{}};
    const SettingValue noTexts{std::vector<std::wstring>()};
    const SettingValue noInts{std::vector<int32_t>()};
    const SettingValue no{false};
    const SettingValue yes{true};
    const auto integer = [](int32_t value) { return SettingValue(value); };
    const auto textOf = [](const wchar_t* value) { return SettingValue(std::wstring(value)); };
    const PropertyFlags text = Flag::KindString | Local;
    const PropertyFlags number = Flag::KindInt32 | Local;
    const PropertyFlags boolean = Flag::KindBool | Local;
    const PropertyFlags bytes = Flag::KindByteArray | Local;
    const PropertyFlags texts = Flag::KindVector | Flag::KindString | Local;
    const PropertyFlags ints = Flag::KindVector | Flag::KindInt32 | Local;

    struct Row {
        const wchar_t* name;
        SettingValue defaultValue;
        PropertyFlags flags;
    };
    const Row rows[] = {
        // The user's own keys.
        {L"SUID", noBytes, bytes},
        {L"MeetingMonitoringLevelCloud", integer(0), number},
        {L"MeetingMonitoringLevelFile", integer(0), number},
        {L"CGSIDLabelContent", integer(0), number},
        {L"CGSComplexStatus", noTexts, texts},
        {L"Last_Account_Connections", noTexts, texts},
        // The account's login flags: bits 0x07 sign the account in at start, unless one of 0x38 is set.
        {L"BuddyLoginFlags", integer(0), number},
        {L"CGSHideMeetingConnectionButton", no, boolean},
        {L"CGSIsConnecting", no, boolean},
        {L"InteractionDefaults\\Meeting_ID_InteractionDefaultsType", integer(0), number},
        {L"InteractionDefaults\\Meeting_ID_Custom_AudioAccess", integer(0), number},
        {L"InteractionDefaults\\Meeting_ID_Custom_ChatAccess", integer(0), number},
        {L"InteractionDefaults\\Meeting_ID_Custom_MarkerAccess", integer(0), number},
        {L"InteractionDefaults\\Meeting_ID_Custom_SeeAllParticipantsAccess", integer(0), number},
        {L"InteractionDefaults\\Meeting_ID_Custom_ShareFilesAccess", integer(0), number},
        {L"InteractionDefaults\\Meeting_ID_Custom_VideoAccess", integer(0), number},
        {L"InteractionDefaults\\Meeting_ID_Custom_WhiteboardAccess", integer(0), number},
        {L"AudioConference_MainMode", integer(0), number},
        {L"ConferenceSelection", integer(0), number},
        {L"CustomConferenceText", noText, text},
        // 0 means no persistent meeting.
        {L"PersistentMeetingID", integer(0), number},
        {L"CustomInvitationText", noText, text},
        {L"CustomInvitationTextP", noText, text},
        {L"LastCorrectorRun", integer(0), number},
        {L"CloudStorageTestWebservice", no, boolean},
        {L"FeedbackTestWebsite", no, boolean},
        {L"MultiMedia\\UseVP9", yes, boolean},
        {L"LimitNumberOfVideoStreams", yes, boolean},
        {L"MultiMedia\\RemoteVideoQuality", integer(0), number},

        // The meeting access control: the type and the seven custom rights, all int (a stored bool still
        // reads, see MeetingAccessControlSettings).
        {L"AccessControl\\Meeting_AC_AccessControlType", integer(0), number},
        {L"AccessControl\\Meeting_AC_Custom_HostAMeetingAccess", integer(0), number},
        {L"AccessControl\\Meeting_AC_Custom_JoinAMeetingAccess", integer(0), number},
        {L"AccessControl\\Meeting_AC_Custom_ControlRemoteComputersAccess", integer(0), number},
        {L"AccessControl\\Meeting_AC_Custom_ControlThisComputersAccess", integer(0), number},
        {L"AccessControl\\Meeting_AC_Custom_RecordMeetingAccess", integer(0), number},
        {L"AccessControl\\Meeting_AC_Custom_ShareMyFilesAccess", integer(0), number},
        {L"AccessControl\\Meeting_AC_Custom_ShareFilesWithMeAccess", integer(0), number},

        // The session password (text and record are secrets, kept only encrypted) and the customised
        // support edition's password.
        {Names::Security_PasswordStrength, integer(0), number},
        {Names::DynamicPasswordText, noText, Names::DynamicPasswordTextFlags | Local},
        {Names::DynamicPasswordData, noBytes, Names::DynamicPasswordDataFlags | Local},
        {Names::VXRPasswordData, noBytes, bytes},
        {L"VXRPasswordId", noText, text},

        // Voice.
        {L"MultiMedia\\AudioSpxBitrate", integer(2048), number},
        {L"MultiMedia\\AudioSpxVbr", integer(1), number},
        {L"MultiMedia\\AudioSpxCmplx", integer(4), number},
        {L"MultiMedia\\AudioSpxQual", integer(5), number},
        {L"MultiMedia\\AudioSpxVad", integer(1), number},
        {L"MultiMedia\\AudioSpxDtx", integer(1), number},
        {L"MultiMedia\\AudioSpxFpp", integer(4), number},
        {L"MultiMedia\\AudioCodecMaxBitrate", integer(30000), number},
        {L"MultiMedia\\AudioAGCMaxGain", integer(15), number},
        {L"MultiMedia\\AudioNoisegateLogging", integer(0), number},
        {L"MultiMedia\\AudioNoisegateActive", yes, boolean},
        {L"MultiMedia\\AudioNoisegateStreamingSwitchingEnabled", no, boolean},
        {L"MultiMedia\\AudioNoisegateAutomaticThresholdEnabled", yes, boolean},
        {L"MultiMedia\\NoiseGateThresholdV3", integer(12), number},
        {L"MultiMedia\\AudioAGCActive", yes, boolean},
        {L"MultiMedia\\AudioAGCIncrement", integer(-10000), number},
        {L"MultiMedia\\AudioAGCDecrement", integer(10000), number},
        {L"MultiMedia\\AudioVoiceSenderEnabled", yes, boolean},
        {L"MultiMedia\\AudioVoiceReceiverEnabled", yes, boolean},
        {L"MultiMedia\\AudioCapturingRebuildingEnabled", yes, boolean},
        {L"MultiMedia\\AudioCapturingAdditionalArtificialCaptureDelayOffsetRebuilding", integer(0), number},
        {L"MultiMedia\\AudioAECEnabled", yes, boolean},
        {L"MultiMedia\\AudioCapturingRebuildingAECEnabled", yes, boolean},
        {L"MultiMedia\\AudioNSEnabled", yes, boolean},
        {L"MultiMedia\\AudioNSAdditionalDisabled", no, boolean},
        // A decimal number as text, written as "%.2f".
        {L"MultiMedia\\AudioSendingVolumeV2", textOf(L"0.7"), text},
        {L"MultiMedia\\AudioJitterLoggingMode", integer(0), number},
        {L"MultiMedia\\AudioJBVersion", textOf(L"C"), text},
        {L"MultiMedia\\AudioJBBLatencyEstimation", integer(1), number},
        {L"MultiMedia\\AudioJBModeFewDrops", no, boolean},
        {L"MultiMedia\\AudioReceiverNumberOfBusinessChannels", integer(10), number},
        {L"MultiMedia\\AudioRenderingReceivedAudioRenderingEnabled", yes, boolean},
        {L"MultiMedia\\AudioUserSelectedCapturingEndpoint", noText, text},
        {L"MultiMedia\\AudioUserSelectedRenderingEndpoint", noText, text},
        {L"MultiMedia\\AudioCapturingPathVolume", noText, text},
        {L"MultiMedia\\AudioAvailableCapturingEndpointsObservedLastTime", noText, text},
        {L"MultiMedia\\AudioAvailableRenderingEndpointsObservedLastTime", noText, text},
        {L"MultiMedia\\AudioEndpointPairDataMap", noText, text},
        {L"MultiMedia\\AudioRenderingLocalVolume", textOf(L"0.7"), text},

        // Interface, meeting and media keys whose owner is not named elsewhere: they live with their users.
        {L"CachePasswords", no, boolean},
        {L"ActivateNewPanel", no, boolean},
        {L"VC_ShareVideo", no, boolean},
        {L"Username", noText, text},
        {L"Meeting_UserName", noText, text},
        {L"BuddyDisplayName", noText, text},
        {L"BuddyLoginName", noText, text},
        {L"BuddyLoginState", no, boolean},
        {L"Last_Tel_Conf_Country", integer(0), number},
        {L"Last_Tel_Conf_Country_Number", noText, text},
        // A participant identifier as its 8 bytes; nothing stored reads as the invalid identifier.
        {L"ParticipantNominatedAsPresenter", noBytes, bytes},
        {L"MultiUserSupportActivated", no, boolean},
        {L"UpdateVersion", noText, text},
        {L"Remote_QualityMode", integer(0), number},
        {L"Remote_Colors", integer(0), number},
        {L"Remote_Compression", integer(0), number},
        {L"Pres_QualityMode", integer(0), number},
        {L"Pres_Colors", integer(0), number},
        {L"Pres_Compression", integer(0), number},
        {L"Remote_UseHooks", no, boolean},
        {L"Remote_RemoveWallpaper", no, boolean},
        {L"Remote_DisableGuiAnimations", no, boolean},
        {L"Remote_UseVideoCodec", no, boolean},
        {L"Pres_UseHooks", no, boolean},
        {L"Pres_RemoveWallpaper", no, boolean},
        {L"Pres_DisableGuiAnimations", no, boolean},
        {L"Pres_UseVideoCodec", no, boolean},
        {L"ClipboardSync", no, boolean},
        {L"ClipboardSyncExtended", no, boolean},
        {L"Remote_BlackScreen", no, boolean},
        {L"MultiMedia\\RemoteAudioReceiveEnabled", yes, boolean},
        {L"LockRemoteComputer", integer(2), number},
        {L"Current_Monitor", integer(0), number},
        {L"ApplicationSelectionPID", integer(0), number},
        // Window numbers that screen capture leaves out (the overlays of the application selection).
        {L"GrabExcludeWindowNrList", noInts, ints},
        // Older versions kept these two here; start-up moves them to the standard defaults.
        {L"ScreenCaptureWasRequested", no, boolean},
        {L"PermissionSetupWasShown", no, boolean},
        {L"ApplicationSelectionOriginX", integer(0), number},
        {L"ApplicationSelectionOriginY", integer(0), number},
        {L"Pres_PointerTimeout", integer(4000), number},
        // 0: chosen automatically.
        {L"VP8_Threads", integer(0), number},
        {L"VP8_MaxBitRate", integer(4000), number},
        {L"Current_Session_State", integer(0), number},
        {L"MultiMedia\\VideoSrc\\Mac", noText, text},
        {L"MsgBoxDontShow\\KeyInfoDialog", no, boolean},
        {L"KeyboardSendKeyCombinations", no, boolean},
        {L"HighlightSightraTab", no, boolean},
        {L"Security_Adminrights", no, boolean},
        {L"MsgBoxDefaultTimeout", integer(0), number},
        {L"OwningManagerAccountName", noText, text},
    };
    for (const Row& row : rows) RegisterProperty(row.name, row.defaultValue, row.flags);
}

bool UserSettings::Load(bool reloadPolicies) {
    const bool loaded = m_storage ? MarkChangedAndStore(m_storage, 0) : false;
    if (!m_storage) FL_LOG(LogLevelWarning, L"UserSettings::Load: no storage, nothing loaded");
    if (reloadPolicies) ReloadPolicies();
    return loaded;
}

flhelper::SettingsIPCContainer UserSettings::MakeAllUserSettingsContainer() const {
    flhelper::SettingsIPCContainer container({}, 0, AllUserSettings);
    ApplyPropertyContainer(
        [&container](const std::wstring& name, PropertyFlags flags, const SettingValue& value) {
            if (flsettings::IsStoredEncrypted(flags)) return;
            container.Add(name, value, 0);
        },
        true);
    return container;
}

bool UserSettings::SendAllUserSettings() {
    CommandSender sender;
    {
        std::lock_guard lock(m_injectedMutex);
        sender = m_commandSender;
    }
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess;
    if (!sender) {
        interProcess = flinterprocessbase::InterProcessHolder::Get();
        if (!interProcess) {
            FL_LOG(LogLevelWarning,
                   L"UserSettings::SendAllUserSettings: no inter-process object, nothing sent");
            return false;
        }
    }
    flhelper::BCommand command;
    command.DeserializeByteArray(MakeAllUserSettingsContainer().Serialize());
    if (sender) return sender(command);
    return interProcess->SendCommand(command, AllUserSettingsDestination, {}, 0, false) != 0;
}

std::shared_ptr<flsettings::ISettings> UserSettings::IdentifierSettings() const {
    return m_identifierSource ? m_identifierSource() : nullptr;
}

void UserSettings::SetPasswordStrength(int32_t strength) {
    namespace Names = flclientbase::PasswordSettingsNames;
    GenerateRandomPasswordFunction generate;
    WakeupCommandSender wakeup;
    {
        std::lock_guard lock(m_injectedMutex);
        generate = m_generate;
        wakeup = m_wakeup;
    }
    const std::shared_ptr<flsettings::ISettings> identifierSettings = IdentifierSettings();
    if (!identifierSettings && GetInt(Names::Security_PasswordStrength) == strength) {
        FL_LOG(
            LogLevelError,
            L"UserSettings::SetPasswordStrength: no settings with the SRP identifier, password not renewed");
        return;
    }
    if (!identifierSettings) {
        // Only the strength is stored; no verifier is made.
        SetValue(Names::Security_PasswordStrength, SettingValue(strength), 0,
                 flsettings::PropertyChangedBy::Logic);
        return;
    }
    ApplyPasswordStrength(*this, *identifierSettings, strength, generate, wakeup);
}

bool UserSettings::RenewDynamicPassword(bool clear) {
    const std::shared_ptr<flsettings::ISettings> identifierSettings = IdentifierSettings();
    if (!identifierSettings) {
        FL_LOG(
            LogLevelError,
            L"UserSettings::RenewDynamicPassword: no settings with the SRP identifier, password not renewed");
        return false;
    }
    GenerateRandomPasswordFunction generate;
    {
        std::lock_guard lock(m_injectedMutex);
        generate = m_generate;
    }
    EnsureSessionPassword(*this, *identifierSettings, clear, generate);
    return true;
}

flclientbase::PasswordData UserSettings::GetDynamicPassword() const {
    return flclientbase::ReadStoredPasswordData(*this,
                                                flclientbase::PasswordSettingsNames::DynamicPasswordData);
}

flclientbase::PasswordData UserSettings::GetVXRPassword() const {
    return flclientbase::ReadStoredPasswordData(*this, flclientbase::PasswordSettingsNames::VXRPasswordData);
}

bool UserSettings::SetValueInternal(const std::wstring& name, const SettingValue& value, int32_t option,
                                    const SettingValue& storageData,
                                    flsettings::PropertyChangedBy changedBy) {
    return GetPropertyHandler()->SetProperty(name, value, storageData, option, changedBy);
}

void UserSettings::SetPasswordGenerator(GenerateRandomPasswordFunction generate) {
    std::lock_guard lock(m_injectedMutex);
    m_generate = std::move(generate);
}

void UserSettings::SetWakeupSender(WakeupCommandSender send) {
    std::lock_guard lock(m_injectedMutex);
    m_wakeup = std::move(send);
}

void UserSettings::SetCommandSender(CommandSender send) {
    std::lock_guard lock(m_injectedMutex);
    m_commandSender = std::move(send);
}

}  // namespace flshared
