#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"

#include <mutex>

#include "Core/Helper/Branding/BrandingData.h"
#include "Core/Helper/Branding/FLBranding.h"
#include "Platform/Foundation/StringBridge.h"
#include "Platform/Preferences/Preferences.h"

namespace flhelper {
namespace {

constexpr char kFileExtension[] = ".plist";

}  // namespace

SettingsDomainDefinitions::Names SettingsDomainDefinitions::Compute(const std::string& domainIdentifier,
                                                                    const std::string& vendorPrefix,
                                                                    bool branded) {
    const std::string& D = domainIdentifier;
    const std::string& V = vendorPrefix;
    Names n;
    n.settingsPListName = D + ".preferences";
    n.settingsPListFileName = n.settingsPListName + kFileExtension;
    n.settingsPListMachineName = n.settingsPListName + ".Machine";
    n.settingsPListMachineFileName = n.settingsPListMachineName + kFileExtension;
    n.settingsPListFileDefaultName = branded ? D + kFileExtension : V + "Ferrolink" + kFileExtension;
    n.settingsPListFileDefaultHostName =
        branded ? D + "Host" + kFileExtension : V + "FerrolinkHost" + kFileExtension;
    n.settingsPListLegacyFL9Name = V + "ferrolink9";
    n.settingsPListLegacyFL9FileName = n.settingsPListLegacyFL9Name + kFileExtension;
    n.settingsPListLegacyFL9MachineName = V + "ferrolink9.Machine";
    n.settingsPListLegacyFL9MachineFileName = n.settingsPListLegacyFL9MachineName + kFileExtension;
    n.settingsPListLegacyFL10Name = V + "ferrolink10";
    n.settingsPListLegacyFL10FileName = n.settingsPListLegacyFL10Name + kFileExtension;
    n.settingsPListLegacyFL10MachineName = V + "ferrolink10.Machine";
    n.settingsPListLegacyFL10MachineFileName = n.settingsPListLegacyFL10MachineName + kFileExtension;
    n.settingsPListFerrolinkNoteName = V + "Ferrolink-Note";
    n.settingsPListRMMonitoringName = V + "rm.monitoring.preferences";
    n.settingsPListRMEndpointProtectionName = V + "rm.endpointprotection.preferences";
    n.settingsPListRMBackupName = V + "rm.backup.preferences";
    return n;
}

const SettingsDomainDefinitions::Names& SettingsDomainDefinitions::Get() {
    static std::once_flag once;
    // Never destroyed: the names stay valid for objects torn down at exit.
    static const Names* names = nullptr;
    std::call_once(once, [] {
        names = new Names(Compute(flbranding::FLBranding::domainIdentifier(),
                                  flplatform::stringWithWString(flbranding::kVendorPrefix),
                                  flbranding::FLBranding::isBranded()));
    });
    return *names;
}

std::string SettingsDomainDefinitions::settingsPath() {
    std::string path = flplatform::Preferences::GetMachineDirectory();
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string SettingsDomainDefinitions::settingsPListName() { return Get().settingsPListName; }

std::string SettingsDomainDefinitions::settingsPListFileName() { return Get().settingsPListFileName; }

std::string SettingsDomainDefinitions::settingsPListMachineName() { return Get().settingsPListMachineName; }

std::string SettingsDomainDefinitions::settingsPListMachineFileName() {
    return Get().settingsPListMachineFileName;
}

std::string SettingsDomainDefinitions::settingsPListFileDefaultName() {
    return Get().settingsPListFileDefaultName;
}

std::string SettingsDomainDefinitions::settingsPListFileDefaultHostName() {
    return Get().settingsPListFileDefaultHostName;
}

std::string SettingsDomainDefinitions::settingsPListLegacyFL9Name() {
    return Get().settingsPListLegacyFL9Name;
}

std::string SettingsDomainDefinitions::settingsPListLegacyFL9FileName() {
    return Get().settingsPListLegacyFL9FileName;
}

std::string SettingsDomainDefinitions::settingsPListLegacyFL9MachineName() {
    return Get().settingsPListLegacyFL9MachineName;
}

std::string SettingsDomainDefinitions::settingsPListLegacyFL9MachineFileName() {
    return Get().settingsPListLegacyFL9MachineFileName;
}

std::string SettingsDomainDefinitions::settingsPListLegacyFL10Name() {
    return Get().settingsPListLegacyFL10Name;
}

std::string SettingsDomainDefinitions::settingsPListLegacyFL10FileName() {
    return Get().settingsPListLegacyFL10FileName;
}

std::string SettingsDomainDefinitions::settingsPListLegacyFL10MachineName() {
    return Get().settingsPListLegacyFL10MachineName;
}

std::string SettingsDomainDefinitions::settingsPListLegacyFL10MachineFileName() {
    return Get().settingsPListLegacyFL10MachineFileName;
}

std::string SettingsDomainDefinitions::settingsPListFerrolinkNoteName() {
    return Get().settingsPListFerrolinkNoteName;
}

std::string SettingsDomainDefinitions::settingsPListRMMonitoringName() {
    return Get().settingsPListRMMonitoringName;
}

std::string SettingsDomainDefinitions::settingsPListRMEndpointProtectionName() {
    return Get().settingsPListRMEndpointProtectionName;
}

std::string SettingsDomainDefinitions::settingsPListRMBackupName() { return Get().settingsPListRMBackupName; }

std::vector<std::string> SettingsDomainDefinitions::settingsUserDomains() {
    const Names& n = Get();
    return {n.settingsPListName, n.settingsPListMachineName, n.settingsPListFileDefaultHostName,
            n.settingsPListFerrolinkNoteName};
}

std::string SettingsDomainDefinitions::GetSettingsPath() { return settingsPath(); }

std::string SettingsDomainDefinitions::GetSettingsPListName() { return settingsPListName(); }

std::string SettingsDomainDefinitions::GetSettingsPListMachineName() { return settingsPListMachineName(); }

std::string SettingsDomainDefinitions::GetSettingsPListLegacyFL9Name() {
    return settingsPListLegacyFL9Name();
}

std::string SettingsDomainDefinitions::GetSettingsPListLegacyFL9MachineName() {
    return settingsPListLegacyFL9MachineName();
}

std::string SettingsDomainDefinitions::GetSettingsPListLegacyFL10Name() {
    return settingsPListLegacyFL10Name();
}

std::string SettingsDomainDefinitions::GetSettingsPListLegacyFL10MachineName() {
    return settingsPListLegacyFL10MachineName();
}

}  // namespace flhelper
