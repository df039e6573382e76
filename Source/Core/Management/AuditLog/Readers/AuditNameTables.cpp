#include "Core/Management/AuditLog/Readers/AuditNameTables.h"

#include <string_view>
#include <unordered_map>

#include "Core/Helper/Uuid/UuidUtils.h"

namespace flauditlog {
namespace {

using GuidTable = std::unordered_map<std::string_view, std::string_view>;
using NumberTable = std::unordered_map<uint32_t, std::string_view>;

// Each table is built once, on first use (a function-local static), and only read afterwards.
std::string LookUp(const GuidTable& table, const boost::uuids::uuid& key) {
    const std::string text = UuidToUtf8String(key, UuidFormPlain);
    const auto found = table.find(text);
    return found != table.end() ? std::string(found->second) : text;
}

std::string LookUp(const NumberTable& table, uint32_t key) {
    const auto found = table.find(key);
    return found != table.end() ? std::string(found->second) : std::to_string(key);
}

}  // namespace

std::string AuditEventCategoryToString(const boost::uuids::uuid& category) {
    static const GuidTable table{
        {"1d69048a-27b1-11e8-b467-0ed5f89f718b", "UserProfile"},
        {"f7fc15ee-63e4-4714-ad82-d50b923782ad", "Session"},
        {"c1905a6e-293f-4df3-8fe1-69ba6e9923ff", "CustomModules"},
        {"240c8de7-1a40-49eb-9a83-9714198904b5", "Policy"},
        {"22a672cf-1faf-4b7e-a3b4-53f8f021aa19", "CompanyAdministration"},
        {"33892e94-a45b-11e8-98d0-529269fb1459", "GroupManagement"},
    };
    return LookUp(table, category);
}

std::string AuditEventTypeToString(const boost::uuids::uuid& event) {
    static const GuidTable table{
        {"16070b16-2b51-42c1-ab9a-8c66780af837", "EditTFAUsage"},
        {"423172dc-2e84-11e8-b467-0ed5f89f718b", "UserCreated"},
        {"64f42589-8d77-4b8f-86a0-8e2756262d74", "UserDeleted"},
        {"d5e5ac84-31e8-11e8-b467-0ed5f89f718b", "JoinCompany"},
        {"15af58e2-3d47-11e8-b467-0ed5f89f718b", "EditUserProperties"},
        {"be30e0ca-6412-11e8-adc0-fa7ae01bbebc", "EditOwnProfile"},
        {"7a052ef2-54f3-11e8-9c2d-fa7ae01bbebc", "EditUserPermissions"},
        {"ad3727e6-4c2c-46ec-b5e9-a21533416f36", "StartedSession"},
        {"a5c9fe0c-e8f3-4dae-b81d-cee6e45a0d58", "IncomingSession"},
        {"c832eb74-c2b5-4c8f-b21e-90dae8ea96fa", "EndedSession"},
        {"21c5af64-e561-42a2-8f58-12ec737061a9", "JoinedSession"},
        {"2db30315-a310-4142-b074-8da535337cda", "LeftSession"},
        {"a7961687-3737-4a16-95d6-5714f86652d1", "ParticipantJoinedSession"},
        {"c35eae5f-cd4c-49c8-a88f-c4add3f2b7c2", "ParticipantLeftSession"},
        {"0cee963f-68eb-4829-8584-711771d6f239", "ChangedDisabledRemoteInput"},
        {"5af1d2a0-a990-4942-8998-aa5f421634b8", "ReceivedDisabledLocalInput"},
        {"722cc1ce-d81a-43b3-991c-afa283dff4b8", "ChangedShowBlackScreen"},
        {"4a89e5bd-f715-421d-b4e0-2010b2ee7472", "ReceivedShowBlackScreen"},
        {"319b89a3-2332-49de-9f7b-1b59487cfb61", "SwitchedSides"},
        {"19a1ef7a-71df-4872-b880-5edccf1eaa87", "StartedRecording"},
        {"c55dc53a-d775-46cc-8728-1a918abd7cdb", "EndedRecording"},
        {"fc4e128f-ef5f-4218-a076-71cc240f55c8", "PausedRecording"},
        {"1830f41e-fb6e-4963-8700-1bb483b6cb16", "ResumedRecording"},
        {"8e82b93d-90b4-4aeb-8010-6f028a447307", "SentFile"},
        {"0619a007-3718-4e85-9f9f-0f4cfc36424b", "ReceivedFile"},
        {"ddfae923-66d2-4ead-81a0-4e35ced09349", "CreateCustomHost"},
        {"28c0bfc3-6cf5-4d9d-aea6-573508ec4e96", "UpdateCustomHost"},
        {"5c0776a1-2883-4a29-8222-4da176ceb342", "DeleteCustomHost"},
        {"d4cbcb1d-dc2e-4f91-a2a6-e0730993c292", "PolicyAdded"},
        {"42b381f0-08fd-4e9c-a398-a66b9c14b8ac", "PolicyUpdated"},
        {"87b16b84-8525-4131-b244-25e7d28c6a13", "PolicyDeleted"},
        {"39a87cb2-0d8c-43d0-adec-7bcd0eb68e17", "ScriptTokenAdded"},
        {"a1abd174-7611-4c83-8dc0-fafda558126f", "ScriptTokenDeleted"},
        {"d2820b2d-da35-48e9-920a-ec2df507e915", "ScriptTokenUpdated"},
        {"8b27a4e0-a45c-11e8-98d0-529269fb1459", "GroupAdded"},
        {"e84c7bdc-a54c-11e8-98d0-529269fb1459", "GroupUpdated"},
        {"fcbdc280-a554-11e8-98d0-529269fb1459", "GroupDeleted"},
        {"6c11086e-a608-11e8-98d0-529269fb1459", "GroupShared"},
    };
    return LookUp(table, event);
}

std::string AuditPropertyNameToString(uint32_t key) {
    static const NumberTable table{
        {0, "SessionInfo"},
        {1, "PermissionOutgoingConnections"},
        {2, "PermissionIncomingConnections"},
        {3, "ChangedProperty"},
        {4, "FileTransfer"},
        {5, "ChangedPermission"},
        {6, "AffectedParticipant"},
        {7, "PermissionMeetingConnections"},
        {8, "MeetingInvitation"},
        {9, "RemoteControlInvitation"},
        {10, "MeetingQuality"},
        {11, "RemoteControlQuality"},
        {12, "MeetingInteraction"},
        {13, "ConferenceCall"},
        {14, "WakeOnLan"},
        {15, "BlackWhiteList"},
        {16, "CompanyAdministration"},
        {17, "SessionRecordingDir"},
    };
    return LookUp(table, key);
}

std::string AuditPropertyTypeToString(uint32_t key) {
    static const NumberTable table{
        {0, "UTF8String"},
        {1, "CorvaneId"},
        {2, "Bool"},
        {3, "Permission"},
        {4, "SessionType"},
        {5, "FileTransferType"},
        {6, "Integer"},
        {7, "StructuredProperty"},
        {8, "BoolList"},
        {9, "StringList"},
        {10, "IntegerList"},
        {11, "ActivationStatusType"},
        {12, "CustomizationType"},
        {13, "FerrolinkPolicyType"},
        {14, "ConnectionReportingPermissionsType"},
        {15, "BuddySharedGroupPermissions"},
        {256, "RemoteSettingQualityValue_QualityModes"},
        {257, "RemoteSettingQualityValue_ColorModes"},
        {258, "RemoteSettingMeetingInteractionDefaults_Access"},
        {259, "RemoteSettingMeetingAccessControl_Access"},
        {260, "RemoteSettingMeetingAccessControl_Type"},
        {261, "RemoteSettingRCAccessControl_Access"},
        {262, "RemoteSettingRCAccessControl_Type"},
        {263, "RemoteSettingWakeOnLanData_Modes"},
        {264, "RemoteSettingDynamicPasswordStrength_enum"},
        {265, "RemoteSettingIncomingLANConnections_enum"},
        {266, "RemoteSettingUpdateVersionCheckInterval_enum"},
        {267, "RemoteSettingWindowsAuthentication_enum"},
        {268, "RemoteSettingRandomPasswordAfterSession_enum"},
        {269, "RemoteSettingAutoInstallNewVersion_enum"},
        {270, "RemoteSettingInactiveSessionTimeout_enum"},
        {271, "RemoteSettingMeetingInteractionDefaults_Type"},
        {512, "ScriptTokenUserPermissions"},
        {513, "ScriptTokenSessionManagementPermissions"},
        {514, "ScriptTokenGroupsPermissions"},
        {515, "ScriptTokenConnectionsPermissions"},
    };
    return LookUp(table, key);
}

std::string AuditDetailKeyToString(uint32_t key) {
    static const NumberTable table{
        {0, "PresenterId"},
        {1, "PresenterName"},
        {2, "ParticipantId"},
        {3, "ParticipantName"},
        {4, "AccessViewDesktopServer"},
        {5, "AccessRemoteControlServer"},
        {6, "AccessFileTransferServer"},
        {7, "AccessVpnServer"},
        {8, "AccessDisableInputServer"},
        {9, "AccessControlRemoteFLServer"},
        {10, "AccessFileTransferWidgetServer"},
        {11, "AccessPrintOnRemotePrinterServer"},
        {12, "AccessChangeSidesAllowedServer"},
        {13, "AccessViewDesktopClient"},
        {14, "AccessRemoteControlClient"},
        {15, "AccessFileTransferClient"},
        {16, "AccessVpnClient"},
        {17, "AccessDisableInputClient"},
        {18, "AccessControlRemoteFLClient"},
        {19, "AccessFileTransferWidgetClient"},
        {20, "AccessPrintOnMyPrinterClient"},
        {21, "DisableRemoteInput"},
        {22, "ShowBlackScreen"},
        {23, "ChangedPresenter"},
        {24, "SenderId"},
        {25, "SenderName"},
        {26, "SourceFile"},
        {27, "ReceiverId"},
        {28, "ReceiverName"},
        {29, "TargetFile"},
        {30, "SessionType"},
        {31, "TriggeredBy"},
        {32, "FileTransferType"},
        {33, "TFA"},
        {34, "Email"},
        {35, "Status"},
        {37, "LogSessionForConnectionReporting"},
        {38, "AssignedPermission"},
        {39, "Password"},
        {40, "Name"},
        {41, "ManageAdministratorsAndCompanySettings"},
        {42, "UserManageUsers"},
        {43, "AllowGroupSharingPermissions"},
        {44, "ConnectionReportingPermissions"},
        {45, "ModifyLogPermission permissiongedConnections"},
        {46, "DeleteLoggedConnections"},
        {47, "Customization"},
        {48, "FerrolinkPolicy"},
        {49, "DisableLocalInput"},
        {75, "CustomHostDefaultAssignee"},
        {76, "CustomHostAllowAssignmentTool"},
        {77, "Group"},
        {78, "AccessExecuteScriptsClient"},
        {79, "AccessExecuteScriptsServer"},
        {80, "CustomModuleConfigId"},
        {1024, "SettingAccessControl"},
        {1025, "SettingMeetingAutoRecord"},
        {1026, "SettingMeetingAutoStartScreenSharing"},
        {1027, "SettingBlackWhitelist"},
        {1028, "SettingChangesRequireAdmin"},
        {1029, "SettingClipboardSync"},
        {1030, "SettingEnableBlackScreenOnDisabledInput"},
        {1031, "SettingEnableLogging"},
        {1032, "SettingRemoteControlAutoRecordSessions"},
        {1033, "SettingRemoteControlAutoRecordSessionsEnforced"},
        {1034, "SettingFullAccessThroughWindowsLogon"},
        {1035, "SettingAutoInstallNewVersions"},
        {1036, "SettingLogIncomingConnections"},
        {1037, "SettingLogOutgoingConnections"},
        {1038, "SettingMeetingParticipantInteraction"},
        {1039, "SettingMeetingPasswordForInstantMeeting"},
        {1040, "SettingPasswordStrength"},
        {1041, "SettingRandomPasswordAfterSession"},
        {1042, "SettingMeetingRecordParticipantVideoAndVoip"},
        {1043, "SettingRemoteControlRecordPartnerVideoAndVoip"},
        {1044, "SettingReportIncomingSessions"},
        {1045, "SettingRemoteControlSendKeyCombinations"},
        {1046, "SettingInactiveSessionTimeout"},
        {1047, "SettingPreventRemovingAccountAssignment"},
        {1048, "SettingAcceptMessagesFromTrustedAccounts"},
        {1049, "SettingAutoMinimizePanel"},
        {1050, "SettingCloseToTray"},
        {1051, "SettingDisableDragAndDrop"},
        {1052, "SettingDisableFerrolinkShutdown"},
        {1053, "SettingEnableHealthChecks"},
        {1054, "SettingHideOnlineStatus"},
        {1055, "SettingRemoteControlUseTabs"},
        {1056, "SettingRemoteControlPlaySounds"},
        {1057, "SettingRemoteControlRemoveWallpaper"},
        {1058, "SettingIncomingLanConnections"},
        {1059, "SettingWindowsLogon"},
        {1060, "SettingSessionRecordingDir"},
        {1061, "SettingAudioInteraction"},
        {1062, "SettingVideoInteraction"},
        {1063, "SettingChatInteraction"},
        {1064, "SettingFileTransferInteration"},
        {1065, "SettingPointingInteraction"},
        {1066, "SettingDrawingInteraction"},
        {1067, "SettingSeeOthersInteraction"},
        {1068, "SettingUseUDP"},
        {1069, "SettingUseQuickButton"},
        {1070, "SettingAccessType"},
        {1071, "SettingRCAllowControl"},
        {1072, "SettingRCAllowTransferFiles"},
        {1073, "SettingRCAllowVPNConnections"},
        {1074, "SettingAllowTransferFilesWithFilebox"},
        {1075, "SettingHostMeeting"},
        {1076, "SettingJoinMeeting"},
        {1077, "SettingMeetingControlRemote"},
        {1078, "MeetingControlLocal"},
        {1079, "SettingInvitationSubject"},
        {1080, "SettingInvitationMessage"},
        {1081, "SettingQualityMode"},
        {1082, "SettingQualityColors"},
        {1083, "SettingQualityTrueColors"},
        {1084, "SettingQualityUseHooks"},
        {1085, "SettingQualityUseAero"},
        {1086, "SettingQuatilityDisableGUIAnimations"},
        {1087, "SettingQualityUseVideoCodec"},
        {1088, "SettingConferenceCallType"},
        {1089, "SettingConferenceCallCustomData"},
        {1090, "SettingWakeOnLanMode"},
        {1091, "SettingWakeOnLanPort"},
        {1092, "SettingWakeOnLanIP"},
        {1093, "SettingWakeOnLanNeighbors"},
        {1094, "SettingBlackListBuddyAccountIds"},
        {1095, "SettingBlackListBuddyAccountNames"},
        {1096, "SettingBlackListBuddyCompanyIds"},
        {1097, "SettingBlackListBuddyCompanyNames"},
        {1098, "SettingBlackListCorvaneIds"},
        {1099, "SettingWhiteListBuddyAccountIds"},
        {1100, "SettingWhiteListBuddyAccountNames"},
        {1101, "SettingWhiteListBuddyCompanyIds"},
        {1102, "SettingWhiteListBuddyCompanyNames"},
        {1103, "SettingWhiteListCorvaneIds"},
        {1104, "SettingUseWhiteList"},
        {1105, "SettingBWListApplyOnMeetings"},
        {1106, "SettingShareFilesWithFilebox"},
        {1107, "SettingReceiveFilesWithFilebox"},
        {1108, "SettingCheckForNewVersions"},
        {1109, "SettingExecuteScripts"},
        {1110, "SettingSessionRecordingDirWin"},
        {1111, "SettingSessionRecordingDirMac"},
        {1112, "SettingLocalBlackScreenAndInput"},
        {2048, "ScriptTokenName"},
        {2049, "ScriptTokenDescription"},
        {2050, "ScriptTokenUserManagementPermissions"},
        {2051, "ScriptTokenSessionManagementPermissions"},
        {2052, "ScriptTokenConnectionPermissions"},
        {2053, "ScriptTokenGroupPermissions"},
    };
    return LookUp(table, key);
}

std::string AuditPermissionToString(uint32_t key) {
    static const NumberTable table{
        {0, "Allowed"},
        {1, "AfterConfirmation"},
        {2, "Denied"},
    };
    return LookUp(table, key);
}

std::string AuditSessionTypeToString(uint32_t key) {
    static const NumberTable table{
        {0, "FileTransfer"},  {1, "Meeting"},  {2, "RemoteControl"},
        {3, "RemoteSupport"}, {4, "SendFile"}, {5, "Vpn"},
    };
    return LookUp(table, key);
}

std::string AuditFileTransferTypeToString(uint32_t key) {
    static const NumberTable table{
        {0, "ClassicalFileTransfer"}, {1, "FileBox"}, {2, "DragAndDrop"}, {3, "Clipboard"}, {4, "Cloud"},
    };
    return LookUp(table, key);
}

}  // namespace flauditlog
