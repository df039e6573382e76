#include "Core/Helper/Features/SupportedFeatures.h"

#include "Core/Helper/Version/Edition.h"

namespace flhelper {
namespace {

constexpr std::array<std::string_view, kSupportedFeatureCount> kNames = {
    "SF_ChatWithAccount",
    "SF_OldChatWithFerrolink",
    "SF_ProcessControlFiles",
    "SF_InitialKATimeoutFromMaster",
    "",
    "SF_VPN",
    "SF_ChatWithFerrolink",
    "SF_BuddyLoginWithEMail",
    "SF_ScheduledMeetings",
    "SF_StandbyRouterConnection",
    "SF_LargeUDPPacketsInLAN",
    "SF_UDPPacketLossControl",
    "SF_CanMeetingBriskel",
    "SF_CanShowNotifications",
    "SF_CanRemoteControlBriskel",
    "SF_CanToggleCKA",
    "SF_CanUpdateCheck",
    "SF_LoginVersion2",
    "SF_ShareGroups",
    "SF_UpgradeAccounts",
    "SF_HideOnlineStatus",
    "SF_ShareGroups2",
    "SF_CanVideoChat",
    "SF_CanRequestRouteEncrypted",
    "SF_WakeUp",
    "SF_ManagedDevice",
    "SF_DeviceManager",
    "SF_IsManagedDevice",
    "",
    "SF_CanSendFile",
    "SF_NoIncomingRemoteControl",
    "SF2_BasicMonitoring",
    "SF2_ProMonitoring",
    "SF2_ViewMonitoringStatus",
    "SF2_LoginTFA",
    "SF2_RemoteAssignableManagedDevice",
    "SF2_NoIncomingFiletransfer",
    "SF2_CanIncomingRemoteSupport",
    "SF2_AntiMalwareManagedDevice",
    "SF2_AntiMalwareManager",
    "SF2_FlClientSettingsManagedDevice",
    "SF2_FlClientSettingsManager",
    "SF2_BetterChat",
    "SF2_ManagedDeviceZuveRazozu",
    "SF2_SharedGroupsReshare",
    "SF2_BackupManagedDevice",
    "SF2_BackupManager",
    "SF2_MonitoringV2ManagedDevice",
    "SF2_MonitoringV2Manager",
    "SF2_ExplicitAuthenticationMethods",
    "SF2_CanAudioCall",
    "SF2_BasicAssetTrackingManagedDevice",
    "SF2_BasicAssetTrackingManager",
    "SF2_RequestAuthenticatedCertificate",
    "SF2_RemoteAccessManager",
    "SF2_BackupV2",
    "SF2_PatchManagement",
    "SF2_PatchManagementPolicy",
    "SF2_BuddyListOverSecureNetwork",
};

bool Always() { return true; }
bool NotEditionRule78() { return !flversion::EditionRule78(); }
bool NotEditionRule79() { return !flversion::EditionRule79(); }

struct FeatureSource {
    SupportedFeature feature;
    bool (*isOn)();
};

// Every feature that may be set, with what decides it, in the order the bits are set. Features that are
// never set (1, 5, 10, 15, 19, 20, 27, 54, 58 and the unnamed 4 and 28) have no entry.
constexpr FeatureSource kSources[] = {
    {SF_ChatWithAccount, &flversion::EditionRule94},
    {SF_ProcessControlFiles, &flversion::EditionRule89},
    {SF_InitialKATimeoutFromMaster, &flversion::EditionRule88},
    {SF_ChatWithFerrolink, &flversion::EditionRule95},
    {SF_BuddyLoginWithEMail, &Always},
    {SF_ScheduledMeetings, &flversion::EditionRule90},
    {SF_StandbyRouterConnection, &Always},
    {SF_UDPPacketLossControl, &Always},
    {SF_CanMeetingBriskel, &flversion::EditionRule74},
    {SF_CanShowNotifications, &flversion::EditionRule87},
    {SF_CanRemoteControlBriskel, &flversion::EditionRule86},
    {SF_CanUpdateCheck, &flversion::EditionRule85},
    {SF_LoginVersion2, &Always},
    {SF_ShareGroups, &Always},
    {SF_ShareGroups2, &flversion::EditionRule91},
    {SF_CanVideoChat, &flversion::EditionRule02},
    {SF_CanRequestRouteEncrypted, &Always},
    {SF_WakeUp, &flversion::EditionRule06},
    {SF_ManagedDevice, &flversion::EditionRule22},
    {SF_DeviceManager, &flversion::EditionRule32},
    {SF_CanSendFile, &flversion::EditionRule08},
    {SF_NoIncomingRemoteControl, &NotEditionRule78},
    {SF2_BasicMonitoring, &flversion::EditionRule27},
    {SF2_ProMonitoring, &flversion::EditionRule26},
    {SF2_ViewMonitoringStatus, &flversion::EditionRule35},
    {SF2_LoginTFA, &flversion::EditionRule10},
    {SF2_RemoteAssignableManagedDevice, &flversion::EditionRule22},
    {SF2_NoIncomingFiletransfer, &NotEditionRule79},
    {SF2_CanIncomingRemoteSupport, &flversion::EditionRule80},
    {SF2_AntiMalwareManagedDevice, &flversion::EditionRule23},
    {SF2_AntiMalwareManager, &flversion::EditionRule33},
    {SF2_FlClientSettingsManagedDevice, &flversion::EditionRule31},
    {SF2_FlClientSettingsManager, &flversion::EditionRule38},
    {SF2_BetterChat, &flversion::EditionRule09},
    {SF2_ManagedDeviceZuveRazozu, &flversion::EditionRule22},
    {SF2_SharedGroupsReshare, &Always},
    {SF2_BackupManagedDevice, &flversion::EditionRule24},
    {SF2_BackupManager, &flversion::EditionRule34},
    {SF2_MonitoringV2ManagedDevice, &flversion::EditionRule26},
    {SF2_MonitoringV2Manager, &flversion::EditionRule37},
    {SF2_ExplicitAuthenticationMethods, &flversion::EditionRule92},
    {SF2_CanAudioCall, &flversion::EditionRule03},
    {SF2_BasicAssetTrackingManagedDevice, &flversion::EditionRule28},
    {SF2_BasicAssetTrackingManager, &flversion::EditionRule36},
    {SF2_RequestAuthenticatedCertificate, &Always},
    {SF2_BackupV2, &flversion::EditionRule25},
    {SF2_PatchManagement, &flversion::EditionRule29},
    {SF2_PatchManagementPolicy, &flversion::EditionRule29},
};

}  // namespace

const std::array<std::string_view, kSupportedFeatureCount>& GetSupportedFeatureNames() { return kNames; }

std::string_view SupportedFeatureName(uint32_t index) {
    return index < kSupportedFeatureCount ? kNames[index] : std::string_view();
}

void SetSupportedFeature(SupportedFeatureSet& set, uint32_t index, bool on) {
    if (index >= kSupportedFeatureCount) return;
    set.set(index, on);
}

SupportedFeatureSet BuildSupportedFeatures() {
    SupportedFeatureSet set;
    for (const FeatureSource& source : kSources) SetSupportedFeature(set, source.feature, source.isOn());
    return set;
}

uint32_t SupportedFeatureMask1(uint32_t index) {
    return index < kFirstSecondWordFeature ? uint32_t{1} << index : 0;
}

uint32_t SupportedFeatureMask2(uint32_t index) {
    return index >= kFirstSecondWordFeature && index < kSupportedFeatureCount
               ? uint32_t{1} << (index - kFirstSecondWordFeature)
               : 0;
}

uint32_t SupportedFeatureWord1(const SupportedFeatureSet& set) {
    uint32_t word = 0;
    for (uint32_t index = 0; index < kFirstSecondWordFeature; ++index) {
        if (set.test(index)) word |= SupportedFeatureMask1(index);
    }
    return word;
}

uint32_t SupportedFeatureWord2(const SupportedFeatureSet& set) {
    uint32_t word = 0;
    for (uint32_t index = kFirstSecondWordFeature; index < kSupportedFeatureCount; ++index) {
        if (set.test(index)) word |= SupportedFeatureMask2(index);
    }
    return word;
}

uint32_t GetSupportedFeatures1() { return SupportedFeatureWord1(BuildSupportedFeatures()); }

uint32_t GetSupportedFeatures2() { return SupportedFeatureWord2(BuildSupportedFeatures()); }

}  // namespace flhelper
