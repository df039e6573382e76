#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/SettingsStorage/PolicyKeys.h"

namespace {

namespace Keys = flhelper::PolicyKeys;
namespace Fields = flhelper::PolicyFields;

std::vector<std::string> AsStrings(std::span<const char* const> keys) {
    return std::vector<std::string>(keys.begin(), keys.end());
}

TEST(PolicyKeysTest, ConverterListsHoldTheTableKeysInOrder) {
    // The policy-key table: the keys each converter maps, in the table's order.
    const std::vector<std::string> user = {"StaySignedIn",
                                           "PreventRemovingAccountAssignment",
                                           "RemoteControlQuality",
                                           "RemoteControlRemoveWallpaper",
                                           "RemoteControlShowMouseCursor",
                                           "RemoteControlPlaySounds",
                                           "RemoteControlAutoRecordSessions",
                                           "RemoteControlRecordPartnerVideoAndVoip",
                                           "RemoteControlSendKeyCombinations",
                                           "RemoteControlUseTabs",
                                           "MeetingQuality",
                                           "MeetingRemoveWallpaper",
                                           "MeetingParticipantInteraction",
                                           "MeetingPasswordForInstantMeeting",
                                           "MeetingAutoStartScreenSharing",
                                           "MeetingShareSound",
                                           "MeetingAutoRecord",
                                           "MeetingRecordParticipantVideoAndVoip",
                                           "ConferenceCall",
                                           "RemoteControlInvitation",
                                           "MeetingInvitation",
                                           "PlatformSessionRecordingDirs",
                                           "RandomPasswordAfterSession",
                                           "EnableBlackScreenOnDisabledInput",
                                           "TempSaveConnectionPasswords",
                                           "ClipboardSync",
                                           "AccessControlOutgoing",
                                           "InactiveSessionTimeout",
                                           "AccessControlMeetings",
                                           "DisableDragAndDrop"};
    const std::vector<std::string> client = {"WakeOnLan",
                                             "IncomingLanConnections",
                                             "PasswordStrength",
                                             "BlackWhitelist",
                                             "RemoteControlAutoRecordSessionsEnforced",
                                             "CheckForNewVersion",
                                             "AutoInstallNewVersions",
                                             "EnableHealthChecks",
                                             "AccessControlIncoming",
                                             "FullAccessThroughWindowsLogon",
                                             "ReportIncomingSessions",
                                             "LocalBlackScreenAndInput",
                                             "HideOnlineStatus",
                                             "AcceptMessagesFromTrustedAccounts",
                                             "UseUDP",
                                             "LogOutgoingConnections",
                                             "LogIncomingConnections",
                                             "ChangesRequireAdmin"};
    EXPECT_EQ(user, AsStrings(Keys::UserSettingsConverterKeys()));
    EXPECT_EQ(client, AsStrings(Keys::ClientSettingsConverterKeys()));
    EXPECT_STREQ("EnableLogging", Keys::EnableLogging);
    // The lists hold the named constants themselves, not copies of their texts.
    EXPECT_EQ(Keys::StaySignedIn, Keys::UserSettingsConverterKeys().front());
    EXPECT_EQ(Keys::ChangesRequireAdmin, Keys::ClientSettingsConverterKeys().back());
}

TEST(PolicyKeysTest, FieldNamesOfTheCompositeValues) {
    // The composite-value table, group by group.
    const std::vector<std::pair<const char*, const char*>> fields = {
        {Fields::Quality::Mode, "Mode"},
        {Fields::Quality::Colors, "Colors"},
        {Fields::Quality::TrueColorQuality, "TrueColorQuality"},
        {Fields::Quality::UseHooks, "UseHooks"},
        {Fields::Quality::DisableGUIAnimations, "DisableGUIAnimations"},
        {Fields::Quality::UseVideoCodec, "UseVideoCodec"},
        {Fields::AccessControlIncoming::AccessType, "AccessType"},
        {Fields::AccessControlIncoming::AllowViewDesktop, "AllowViewDesktop"},
        {Fields::AccessControlIncoming::AllowRemoteControl, "AllowRemoteControl"},
        {Fields::AccessControlIncoming::AllowTransferFiles, "AllowTransferFiles"},
        {Fields::AccessControlIncoming::AllowVPNConnections, "AllowVPNConnections"},
        {Fields::AccessControlIncoming::DisableRemoteInput, "DisableRemoteInput"},
        {Fields::AccessControlIncoming::AllowControlFerrolink, "AllowControlFerrolink"},
        {Fields::AccessControlIncoming::AllowTransferFilesWithFilebox, "AllowTransferFilesWithFilebox"},
        {Fields::AccessControlIncoming::AllowPrintOnMyPrinter, "AllowPrintOnMyPrinter"},
        {Fields::AccessControlIncoming::AllowPrintOnRemotePrinter, "AllowPrintOnRemotePrinter"},
        {Fields::AccessControlIncoming::AllowDirectionChange, "AllowDirectionChange"},
        {Fields::AccessControlIncoming::ExecuteScripts, "ExecuteScripts"},
        {Fields::AccessControlOutgoing::AccessType, "AccessType"},
        {Fields::AccessControlOutgoing::HostMeeting, "HostMeeting"},
        {Fields::AccessControlOutgoing::JoinMeeting, "JoinMeeting"},
        {Fields::AccessControlOutgoing::ControlRemoteComputers, "ControlRemoteComputers"},
        {Fields::AccessControlOutgoing::ControlThisComputer, "ControlThisComputer"},
        {Fields::AccessControlOutgoing::RecordMeeting, "RecordMeeting"},
        {Fields::AccessControlOutgoing::ShareFilesWithFilebox, "ShareFilesWithFilebox"},
        {Fields::AccessControlOutgoing::ReceiveFilesFromFilebox, "ReceiveFilesFromFilebox"},
        {Fields::AccessControlMeetings::AccessType, "AccessType"},
        {Fields::AccessControlMeetings::Audio, "Audio"},
        {Fields::AccessControlMeetings::Video, "Video"},
        {Fields::AccessControlMeetings::Chat, "Chat"},
        {Fields::AccessControlMeetings::FileTransfer, "FileTransfer"},
        {Fields::AccessControlMeetings::Pointing, "Pointing"},
        {Fields::AccessControlMeetings::Drawing, "Drawing"},
        {Fields::AccessControlMeetings::SeeOtherParticipants, "SeeOtherParticipants"},
        {Fields::Invitation::Subject, "Subject"},
        {Fields::Invitation::Message, "Message"},
        {Fields::ConferenceCall::custom_data, "custom_data"},
        {Fields::ConferenceCall::type, "type"},
        {Fields::ConferenceCall::TypeNone, "None"},
        {Fields::ConferenceCall::TypeFerrolink, "Ferrolink"},
        {Fields::ConferenceCall::TypeCustom, "Custom"},
        {Fields::WakeOnLan::Mode, "Mode"},
        {Fields::WakeOnLan::IP, "IP"},
        {Fields::WakeOnLan::Port, "Port"},
        {Fields::WakeOnLan::Neighbors, "Neighbors"},
        {Fields::BlackWhitelist::BlackListBuddyAccountIds, "BlackListBuddyAccountIds"},
        {Fields::BlackWhitelist::BlackListBuddyAccountNames, "BlackListBuddyAccountNames"},
        {Fields::BlackWhitelist::BlackListBuddyCompanyIds, "BlackListBuddyCompanyIds"},
        {Fields::BlackWhitelist::BlackListBuddyCompanyNames, "BlackListBuddyCompanyNames"},
        {Fields::BlackWhitelist::BlackListCorvaneIds, "BlackListCorvaneIds"},
        {Fields::BlackWhitelist::WhiteListBuddyAccountIds, "WhiteListBuddyAccountIds"},
        {Fields::BlackWhitelist::WhiteListBuddyAccountNames, "WhiteListBuddyAccountNames"},
        {Fields::BlackWhitelist::WhiteListBuddyCompanyIds, "WhiteListBuddyCompanyIds"},
        {Fields::BlackWhitelist::WhiteListBuddyCompanyNames, "WhiteListBuddyCompanyNames"},
        {Fields::BlackWhitelist::WhiteListCorvaneIds, "WhiteListCorvaneIds"},
        {Fields::BlackWhitelist::UseWhiteList, "UseWhiteList"},
        {Fields::BlackWhitelist::ApplyOnMeetings, "ApplyOnMeetings"},
        {Fields::PlatformSessionRecordingDirs::Mac, "Mac"},
    };
    for (const auto& [constant, expected] : fields) EXPECT_STREQ(expected, constant);
}

}  // namespace
