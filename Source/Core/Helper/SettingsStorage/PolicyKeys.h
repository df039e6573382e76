#pragma once

#include <span>

// The vocabulary of enforced policies: the policy keys that the settings converters map to properties, and
// the field names inside composite policy values. Process-wide constants, defined once and shared by the
// converters and the policy parsers.
namespace flhelper::PolicyKeys {

// Mapped by the core converter (to the property "Logging").
extern const char* const EnableLogging;

// Mapped by the user-settings converter.
extern const char* const StaySignedIn;
extern const char* const PreventRemovingAccountAssignment;
extern const char* const RemoteControlQuality;
extern const char* const RemoteControlRemoveWallpaper;
extern const char* const RemoteControlShowMouseCursor;
extern const char* const RemoteControlPlaySounds;
extern const char* const RemoteControlAutoRecordSessions;
extern const char* const RemoteControlRecordPartnerVideoAndVoip;
extern const char* const RemoteControlSendKeyCombinations;
extern const char* const RemoteControlUseTabs;
extern const char* const MeetingQuality;
extern const char* const MeetingRemoveWallpaper;
extern const char* const MeetingParticipantInteraction;
extern const char* const MeetingPasswordForInstantMeeting;
extern const char* const MeetingAutoStartScreenSharing;
extern const char* const MeetingShareSound;
extern const char* const MeetingAutoRecord;
extern const char* const MeetingRecordParticipantVideoAndVoip;
extern const char* const ConferenceCall;
extern const char* const RemoteControlInvitation;
extern const char* const MeetingInvitation;
extern const char* const PlatformSessionRecordingDirs;
extern const char* const RandomPasswordAfterSession;
extern const char* const EnableBlackScreenOnDisabledInput;
extern const char* const TempSaveConnectionPasswords;
extern const char* const ClipboardSync;
extern const char* const AccessControlOutgoing;
extern const char* const InactiveSessionTimeout;
extern const char* const AccessControlMeetings;
extern const char* const DisableDragAndDrop;

// Mapped by the client-settings converter.
extern const char* const WakeOnLan;
extern const char* const IncomingLanConnections;
extern const char* const PasswordStrength;
extern const char* const BlackWhitelist;
extern const char* const RemoteControlAutoRecordSessionsEnforced;
extern const char* const CheckForNewVersion;
extern const char* const AutoInstallNewVersions;
extern const char* const EnableHealthChecks;
extern const char* const AccessControlIncoming;
extern const char* const FullAccessThroughWindowsLogon;
extern const char* const ReportIncomingSessions;
extern const char* const LocalBlackScreenAndInput;
extern const char* const HideOnlineStatus;
extern const char* const AcceptMessagesFromTrustedAccounts;
extern const char* const UseUDP;
extern const char* const LogOutgoingConnections;
extern const char* const LogIncomingConnections;
extern const char* const ChangesRequireAdmin;

// The keys of the user-settings converter and of the client-settings converter, each in the order above.
std::span<const char* const> UserSettingsConverterKeys();
std::span<const char* const> ClientSettingsConverterKeys();

}  // namespace flhelper::PolicyKeys

// Field names inside composite policy values, grouped by the values that carry them.
namespace flhelper::PolicyFields {

// Fields of the quality values RemoteControlQuality and MeetingQuality.
namespace Quality {
extern const char* const Mode;
extern const char* const Colors;
extern const char* const TrueColorQuality;
extern const char* const UseHooks;
extern const char* const DisableGUIAnimations;
extern const char* const UseVideoCodec;
}  // namespace Quality

// Fields of AccessControlIncoming.
namespace AccessControlIncoming {
extern const char* const AccessType;
extern const char* const AllowViewDesktop;
extern const char* const AllowRemoteControl;
extern const char* const AllowTransferFiles;
extern const char* const AllowVPNConnections;
extern const char* const DisableRemoteInput;
extern const char* const AllowControlFerrolink;
extern const char* const AllowTransferFilesWithFilebox;
extern const char* const AllowPrintOnMyPrinter;
extern const char* const AllowPrintOnRemotePrinter;
extern const char* const AllowDirectionChange;
extern const char* const ExecuteScripts;
}  // namespace AccessControlIncoming

// Fields of AccessControlOutgoing.
namespace AccessControlOutgoing {
extern const char* const AccessType;
extern const char* const HostMeeting;
extern const char* const JoinMeeting;
extern const char* const ControlRemoteComputers;
extern const char* const ControlThisComputer;
extern const char* const RecordMeeting;
extern const char* const ShareFilesWithFilebox;
extern const char* const ReceiveFilesFromFilebox;
}  // namespace AccessControlOutgoing

// Fields of AccessControlMeetings and MeetingParticipantInteraction.
namespace AccessControlMeetings {
extern const char* const AccessType;
extern const char* const Audio;
extern const char* const Video;
extern const char* const Chat;
extern const char* const FileTransfer;
extern const char* const Pointing;
extern const char* const Drawing;
extern const char* const SeeOtherParticipants;
}  // namespace AccessControlMeetings

// Fields of the invitations RemoteControlInvitation and MeetingInvitation.
namespace Invitation {
extern const char* const Subject;
extern const char* const Message;
}  // namespace Invitation

// Fields of ConferenceCall.
namespace ConferenceCall {
extern const char* const custom_data;
extern const char* const type;
// The values of the field "type".
extern const char* const TypeNone;
extern const char* const TypeFerrolink;
extern const char* const TypeCustom;
}  // namespace ConferenceCall

// Fields of WakeOnLan.
namespace WakeOnLan {
extern const char* const Mode;
extern const char* const IP;
extern const char* const Port;
extern const char* const Neighbors;
}  // namespace WakeOnLan

// Fields of BlackWhitelist.
namespace BlackWhitelist {
extern const char* const BlackListBuddyAccountIds;
extern const char* const BlackListBuddyAccountNames;
extern const char* const BlackListBuddyCompanyIds;
extern const char* const BlackListBuddyCompanyNames;
extern const char* const BlackListCorvaneIds;
extern const char* const WhiteListBuddyAccountIds;
extern const char* const WhiteListBuddyAccountNames;
extern const char* const WhiteListBuddyCompanyIds;
extern const char* const WhiteListBuddyCompanyNames;
extern const char* const WhiteListCorvaneIds;
extern const char* const UseWhiteList;
extern const char* const ApplyOnMeetings;
}  // namespace BlackWhitelist

// Fields of PlatformSessionRecordingDirs (one entry per platform; this program reads its own).
namespace PlatformSessionRecordingDirs {
extern const char* const Mac;
}  // namespace PlatformSessionRecordingDirs

}  // namespace flhelper::PolicyFields
