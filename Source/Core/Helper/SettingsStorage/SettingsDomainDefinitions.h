#pragma once

#include <string>
#include <vector>

namespace flhelper {

// The names of the product's preference domains and of their files, and the folder of the machine's
// domains. Every name but settingsPath is computed once per process, on the first call of any of these
// methods, from the branding's domain identifier D (vendor prefix + lower-case product name) and the
// vendor prefix V, and never changes afterwards. Any thread may call.
//
// The ".plist" names are the published file names of the domains (the helper arguments hand them on); the
// preferences layer of this platform keeps a domain in "<domain name>.json".
class SettingsDomainDefinitions {
public:
    // Every name, as computed from a domain identifier, a vendor prefix and the brand flag.
    struct Names {
        std::string settingsPListName;
        std::string settingsPListFileName;
        std::string settingsPListMachineName;
        std::string settingsPListMachineFileName;
        std::string settingsPListFileDefaultName;
        std::string settingsPListFileDefaultHostName;
        std::string settingsPListLegacyFL9Name;
        std::string settingsPListLegacyFL9FileName;
        std::string settingsPListLegacyFL9MachineName;
        std::string settingsPListLegacyFL9MachineFileName;
        std::string settingsPListLegacyFL10Name;
        std::string settingsPListLegacyFL10FileName;
        std::string settingsPListLegacyFL10MachineName;
        std::string settingsPListLegacyFL10MachineFileName;
        std::string settingsPListFerrolinkNoteName;
        std::string settingsPListRMMonitoringName;
        std::string settingsPListRMEndpointProtectionName;
        std::string settingsPListRMBackupName;

        bool operator==(const Names&) const = default;
    };

    // The names for domain identifier D, vendor prefix V and a branded or unbranded build.
    static Names Compute(const std::string& domainIdentifier, const std::string& vendorPrefix, bool branded);

    // The folder of the machine's preference domains, with a trailing "/": the preferences layer's machine
    // folder (flplatform::Preferences::GetMachineDirectory()), read on every call, as the installation may
    // set it at start.
    static std::string settingsPath();
    // D + ".preferences", and that + ".plist".
    static std::string settingsPListName();
    static std::string settingsPListFileName();
    // settingsPListName + ".Machine", and that + ".plist".
    static std::string settingsPListMachineName();
    static std::string settingsPListMachineFileName();
    // Branded: D + ".plist" and D + "Host.plist"; otherwise V + "Ferrolink.plist" and V +
    // "FerrolinkHost.plist".
    static std::string settingsPListFileDefaultName();
    static std::string settingsPListFileDefaultHostName();
    // The domains of the older major versions 9 and 10: V + "ferrolink9", V + "ferrolink9.Machine",
    // V + "ferrolink10", V + "ferrolink10.Machine", and each + ".plist".
    static std::string settingsPListLegacyFL9Name();
    static std::string settingsPListLegacyFL9FileName();
    static std::string settingsPListLegacyFL9MachineName();
    static std::string settingsPListLegacyFL9MachineFileName();
    static std::string settingsPListLegacyFL10Name();
    static std::string settingsPListLegacyFL10FileName();
    static std::string settingsPListLegacyFL10MachineName();
    static std::string settingsPListLegacyFL10MachineFileName();
    // V + "Ferrolink-Note".
    static std::string settingsPListFerrolinkNoteName();
    // The vendor's remote-management services: V + "rm.monitoring.preferences",
    // V + "rm.endpointprotection.preferences", V + "rm.backup.preferences".
    static std::string settingsPListRMMonitoringName();
    static std::string settingsPListRMEndpointProtectionName();
    static std::string settingsPListRMBackupName();

    // The domains that belong to the user, in this order: settingsPListName, settingsPListMachineName,
    // settingsPListFileDefaultHostName, settingsPListFerrolinkNoteName. (An application bundle's identifier
    // would come first; processes of this platform run from no bundle, so there is none.)
    static std::vector<std::string> settingsUserDomains();

    // The same for the core's callers.
    static std::string GetSettingsPath();
    static std::string GetSettingsPListName();
    static std::string GetSettingsPListMachineName();
    static std::string GetSettingsPListLegacyFL9Name();
    static std::string GetSettingsPListLegacyFL9MachineName();
    static std::string GetSettingsPListLegacyFL10Name();
    static std::string GetSettingsPListLegacyFL10MachineName();

private:
    // This process's names (computed on the first call).
    static const Names& Get();
};

}  // namespace flhelper
