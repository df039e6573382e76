#include "Core/Helper/SettingsStorage/PolicyKeys.h"

#include <array>

namespace flhelper::PolicyKeys {

const char* const EnableLogging = "EnableLogging";

const char* const StaySignedIn = "StaySignedIn";
const char* const PreventRemovingAccountAssignment = "PreventRemovingAccountAssignment";
const char* const RemoteControlQuality = "RemoteControlQuality";
const char* const RemoteControlRemoveWallpaper = "RemoteControlRemoveWallpaper";
const char* const RemoteControlShowMouseCursor = "RemoteControlShowMouseCursor";
const char* const RemoteControlPlaySounds = "RemoteControlPlaySounds";
const char* const RemoteControlAutoRecordSessions = "RemoteControlAutoRecordSessions";
const char* const RemoteControlRecordPartnerVideoAndVoip = "RemoteControlRecordPartnerVideoAndVoip";
const char* const RemoteControlSendKeyCombinations = "RemoteControlSendKeyCombinations";
const char* const RemoteControlUseTabs = "RemoteControlUseTabs";
const char* const MeetingQuality = "MeetingQuality";
const char* const MeetingRemoveWallpaper = "MeetingRemoveWallpaper";
const char* const MeetingParticipantInteraction = "MeetingParticipantInteraction";
const char* const MeetingPasswordForInstantMeeting = "MeetingPasswordForInstantMeeting";
const char* const MeetingAutoStartScreenSharing = "MeetingAutoStartScreenSharing";
const char* const MeetingShareSound = "MeetingShareSound";
const char* const MeetingAutoRecord = "MeetingAutoRecord";
const char* const MeetingRecordParticipantVideoAndVoip = "MeetingRecordParticipantVideoAndVoip";
const char* const ConferenceCall = "ConferenceCall";
const char* const RemoteControlInvitation = "RemoteControlInvitation";
const char* const MeetingInvitation = "MeetingInvitation";
const char* const PlatformSessionRecordingDirs = "PlatformSessionRecordingDirs";
const char* const RandomPasswordAfterSession = "RandomPasswordAfterSession";
const char* const EnableBlackScreenOnDisabledInput = "EnableBlackScreenOnDisabledInput";
const char* const TempSaveConnectionPasswords = "TempSaveConnectionPasswords";
const char* const ClipboardSync = "ClipboardSync";
const char* const AccessControlOutgoing = "AccessControlOutgoing";
const char* const InactiveSessionTimeout = "InactiveSessionTimeout";
const char* const AccessControlMeetings = "AccessControlMeetings";
const char* const DisableDragAndDrop = "DisableDragAndDrop";
const char* const WakeOnLan = "WakeOnLan";
const char* const IncomingLanConnections = "IncomingLanConnections";
const char* const PasswordStrength = "PasswordStrength";
const char* const BlackWhitelist = "BlackWhitelist";
const char* const RemoteControlAutoRecordSessionsEnforced = "RemoteControlAutoRecordSessionsEnforced";
const char* const CheckForNewVersion = "CheckForNewVersion";
const char* const AutoInstallNewVersions = "AutoInstallNewVersions";
const char* const EnableHealthChecks = "EnableHealthChecks";
const char* const AccessControlIncoming = "AccessControlIncoming";
const char* const FullAccessThroughWindowsLogon = "FullAccessThroughWindowsLogon";
const char* const ReportIncomingSessions = "ReportIncomingSessions";
const char* const LocalBlackScreenAndInput = "LocalBlackScreenAndInput";
const char* const HideOnlineStatus = "HideOnlineStatus";
const char* const AcceptMessagesFromTrustedAccounts = "AcceptMessagesFromTrustedAccounts";
const char* const UseUDP = "UseUDP";
const char* const LogOutgoingConnections = "LogOutgoingConnections";
const char* const LogIncomingConnections = "LogIncomingConnections";
const char* const ChangesRequireAdmin = "ChangesRequireAdmin";

std::span<const char* const> UserSettingsConverterKeys() {
    // Built on first use, so callers running before the other static objects see the whole list.
    static const std::array<const char* const, 30> keys = {StaySignedIn,
                                                           PreventRemovingAccountAssignment,
                                                           RemoteControlQuality,
                                                           RemoteControlRemoveWallpaper,
                                                           RemoteControlShowMouseCursor,
                                                           RemoteControlPlaySounds,
                                                           RemoteControlAutoRecordSessions,
                                                           RemoteControlRecordPartnerVideoAndVoip,
                                                           RemoteControlSendKeyCombinations,
                                                           RemoteControlUseTabs,
                                                           MeetingQuality,
                                                           MeetingRemoveWallpaper,
                                                           MeetingParticipantInteraction,
                                                           MeetingPasswordForInstantMeeting,
                                                           MeetingAutoStartScreenSharing,
                                                           MeetingShareSound,
                                                           MeetingAutoRecord,
                                                           MeetingRecordParticipantVideoAndVoip,
                                                           ConferenceCall,
                                                           RemoteControlInvitation,
                                                           MeetingInvitation,
                                                           PlatformSessionRecordingDirs,
                                                           RandomPasswordAfterSession,
                                                           EnableBlackScreenOnDisabledInput,
                                                           TempSaveConnectionPasswords,
                                                           ClipboardSync,
                                                           AccessControlOutgoing,
                                                           InactiveSessionTimeout,
                                                           AccessControlMeetings,
                                                           DisableDragAndDrop};
    return keys;
}

std::span<const char* const> ClientSettingsConverterKeys() {
    static const std::array<const char* const, 18> keys = {WakeOnLan,
                                                           IncomingLanConnections,
                                                           PasswordStrength,
                                                           BlackWhitelist,
                                                           RemoteControlAutoRecordSessionsEnforced,
                                                           CheckForNewVersion,
                                                           AutoInstallNewVersions,
                                                           EnableHealthChecks,
                                                           AccessControlIncoming,
                                                           FullAccessThroughWindowsLogon,
                                                           ReportIncomingSessions,
                                                           LocalBlackScreenAndInput,
                                                           HideOnlineStatus,
                                                           AcceptMessagesFromTrustedAccounts,
                                                           UseUDP,
                                                           LogOutgoingConnections,
                                                           LogIncomingConnections,
                                                           ChangesRequireAdmin};
    return keys;
}

}  // namespace flhelper::PolicyKeys

namespace flhelper::PolicyFields {

namespace Quality {
const char* const Mode = "Mode";
const char* const Colors = "Colors";
const char* const TrueColorQuality = "TrueColorQuality";
const char* const UseHooks = "UseHooks";
const char* const DisableGUIAnimations = "DisableGUIAnimations";
const char* const UseVideoCodec = "UseVideoCodec";
}  // namespace Quality

namespace AccessControlIncoming {
const char* const AccessType = "AccessType";
const char* const AllowViewDesktop = "AllowViewDesktop";
const char* const AllowRemoteControl = "AllowRemoteControl";
const char* const AllowTransferFiles = "AllowTransferFiles";
const char* const AllowVPNConnections = "AllowVPNConnections";
const char* const DisableRemoteInput = "DisableRemoteInput";
const char* const AllowControlFerrolink = "AllowControlFerrolink";
const char* const AllowTransferFilesWithFilebox = "AllowTransferFilesWithFilebox";
const char* const AllowPrintOnMyPrinter = "AllowPrintOnMyPrinter";
const char* const AllowPrintOnRemotePrinter = "AllowPrintOnRemotePrinter";
const char* const AllowDirectionChange = "AllowDirectionChange";
const char* const ExecuteScripts = "ExecuteScripts";
}  // namespace AccessControlIncoming

namespace AccessControlOutgoing {
const char* const AccessType = "AccessType";
const char* const HostMeeting = "HostMeeting";
const char* const JoinMeeting = "JoinMeeting";
const char* const ControlRemoteComputers = "ControlRemoteComputers";
const char* const ControlThisComputer = "ControlThisComputer";
const char* const RecordMeeting = "RecordMeeting";
const char* const ShareFilesWithFilebox = "ShareFilesWithFilebox";
const char* const ReceiveFilesFromFilebox = "ReceiveFilesFromFilebox";
}  // namespace AccessControlOutgoing

namespace AccessControlMeetings {
const char* const AccessType = "AccessType";
const char* const Audio = "Audio";
const char* const Video = "Video";
const char* const Chat = "Chat";
const char* const FileTransfer = "FileTransfer";
const char* const Pointing = "Pointing";
const char* const Drawing = "Drawing";
const char* const SeeOtherParticipants = "SeeOtherParticipants";
}  // namespace AccessControlMeetings

namespace Invitation {
const char* const Subject = "Subject";
const char* const Message = "Message";
}  // namespace Invitation

namespace ConferenceCall {
const char* const custom_data = "custom_data";
const char* const type = "type";
const char* const TypeNone = "None";
const char* const TypeFerrolink = "Ferrolink";
const char* const TypeCustom = "Custom";
}  // namespace ConferenceCall

namespace WakeOnLan {
const char* const Mode = "Mode";
const char* const IP = "IP";
const char* const Port = "Port";
const char* const Neighbors = "Neighbors";
}  // namespace WakeOnLan

namespace BlackWhitelist {
const char* const BlackListBuddyAccountIds = "BlackListBuddyAccountIds";
const char* const BlackListBuddyAccountNames = "BlackListBuddyAccountNames";
const char* const BlackListBuddyCompanyIds = "BlackListBuddyCompanyIds";
const char* const BlackListBuddyCompanyNames = "BlackListBuddyCompanyNames";
const char* const BlackListCorvaneIds = "BlackListCorvaneIds";
const char* const WhiteListBuddyAccountIds = "WhiteListBuddyAccountIds";
const char* const WhiteListBuddyAccountNames = "WhiteListBuddyAccountNames";
const char* const WhiteListBuddyCompanyIds = "WhiteListBuddyCompanyIds";
const char* const WhiteListBuddyCompanyNames = "WhiteListBuddyCompanyNames";
const char* const WhiteListCorvaneIds = "WhiteListCorvaneIds";
const char* const UseWhiteList = "UseWhiteList";
const char* const ApplyOnMeetings = "ApplyOnMeetings";
}  // namespace BlackWhitelist

namespace PlatformSessionRecordingDirs {
const char* const Mac = "Mac";
}  // namespace PlatformSessionRecordingDirs

}  // namespace flhelper::PolicyFields
