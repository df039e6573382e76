#pragma once

// The protocol features this client announces to the infrastructure and its partners: a set of 59 flags,
// from which the login and identity code derives two 32-bit words (indices 0 to 30 in the first, 31 to 58
// in the second, moved down by 31).

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace flhelper {

// Indices of the supported features. 4 and 28 carry no feature and are never set.
enum SupportedFeature : uint32_t {
    SF_ChatWithAccount = 0,
    SF_OldChatWithFerrolink = 1,
    SF_ProcessControlFiles = 2,
    SF_InitialKATimeoutFromMaster = 3,
    SF_VPN = 5,
    SF_ChatWithFerrolink = 6,
    SF_BuddyLoginWithEMail = 7,
    SF_ScheduledMeetings = 8,
    SF_StandbyRouterConnection = 9,
    SF_LargeUDPPacketsInLAN = 10,
    SF_UDPPacketLossControl = 11,
    SF_CanMeetingBriskel = 12,
    SF_CanShowNotifications = 13,
    SF_CanRemoteControlBriskel = 14,
    SF_CanToggleCKA = 15,
    SF_CanUpdateCheck = 16,
    SF_LoginVersion2 = 17,
    SF_ShareGroups = 18,
    SF_UpgradeAccounts = 19,
    SF_HideOnlineStatus = 20,
    SF_ShareGroups2 = 21,
    SF_CanVideoChat = 22,
    SF_CanRequestRouteEncrypted = 23,
    SF_WakeUp = 24,
    SF_ManagedDevice = 25,
    SF_DeviceManager = 26,
    SF_IsManagedDevice = 27,
    SF_CanSendFile = 29,
    SF_NoIncomingRemoteControl = 30,
    SF2_BasicMonitoring = 31,
    SF2_ProMonitoring = 32,
    SF2_ViewMonitoringStatus = 33,
    SF2_LoginTFA = 34,
    SF2_RemoteAssignableManagedDevice = 35,
    SF2_NoIncomingFiletransfer = 36,
    SF2_CanIncomingRemoteSupport = 37,
    SF2_AntiMalwareManagedDevice = 38,
    SF2_AntiMalwareManager = 39,
    SF2_FlClientSettingsManagedDevice = 40,
    SF2_FlClientSettingsManager = 41,
    SF2_BetterChat = 42,
    SF2_ManagedDeviceZuveRazozu = 43,
    SF2_SharedGroupsReshare = 44,
    SF2_BackupManagedDevice = 45,
    SF2_BackupManager = 46,
    SF2_MonitoringV2ManagedDevice = 47,
    SF2_MonitoringV2Manager = 48,
    SF2_ExplicitAuthenticationMethods = 49,
    SF2_CanAudioCall = 50,
    SF2_BasicAssetTrackingManagedDevice = 51,
    SF2_BasicAssetTrackingManager = 52,
    SF2_RequestAuthenticatedCertificate = 53,
    SF2_RemoteAccessManager = 54,
    SF2_BackupV2 = 55,
    SF2_PatchManagement = 56,
    SF2_PatchManagementPolicy = 57,
    SF2_BuddyListOverSecureNetwork = 58,
};

inline constexpr uint32_t kSupportedFeatureCount = 59;
// Indices below this one belong to the first word, the others to the second.
inline constexpr uint32_t kFirstSecondWordFeature = 31;

// Bit i stands for the feature with index i.
using SupportedFeatureSet = std::bitset<kSupportedFeatureCount>;

// The feature names, indexed by feature; the indices without a feature (4 and 28) have an empty name.
const std::array<std::string_view, kSupportedFeatureCount>& GetSupportedFeatureNames();

// The name of a feature; empty for an index without a feature or outside the set.
std::string_view SupportedFeatureName(uint32_t index);

// Sets or clears bit `index`; an index above 58 changes nothing.
void SetSupportedFeature(SupportedFeatureSet& set, uint32_t index, bool on);

// The features of the running edition: the fixed ones, plus those that its edition rules switch on.
SupportedFeatureSet BuildSupportedFeatures();

// 1 shifted left by index for index 0 to 30, else 0.
uint32_t SupportedFeatureMask1(uint32_t index);
// 1 shifted left by (index - 31) for index 31 to 58, else 0.
uint32_t SupportedFeatureMask2(uint32_t index);

// The first and second word of a feature set.
uint32_t SupportedFeatureWord1(const SupportedFeatureSet& set);
uint32_t SupportedFeatureWord2(const SupportedFeatureSet& set);

// The first and second word of BuildSupportedFeatures().
uint32_t GetSupportedFeatures1();
uint32_t GetSupportedFeatures2();

}  // namespace flhelper
