#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Platform/Preferences/Preferences.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::SettingsDomainDefinitions;
using Names = SettingsDomainDefinitions::Names;

constexpr char kPrefix[] = "org.example.";
constexpr char kDomain[] = "org.example.ferrolink";

using SettingsDomainDefinitionsTest = fltest::CoreRuntime;

TEST_F(SettingsDomainDefinitionsTest, NamesOfThisProcess) {
    const std::string D = kDomain;
    const std::string V = kPrefix;
    struct Case {
        const char* method;
        std::function<std::string()> call;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"settingsPListName", SettingsDomainDefinitions::settingsPListName, D + ".preferences"},
        {"settingsPListFileName", SettingsDomainDefinitions::settingsPListFileName, D + ".preferences.plist"},
        {"settingsPListMachineName", SettingsDomainDefinitions::settingsPListMachineName,
         D + ".preferences.Machine"},
        {"settingsPListMachineFileName", SettingsDomainDefinitions::settingsPListMachineFileName,
         D + ".preferences.Machine.plist"},
        // This build is not branded.
        {"settingsPListFileDefaultName", SettingsDomainDefinitions::settingsPListFileDefaultName,
         V + "Ferrolink.plist"},
        {"settingsPListFileDefaultHostName", SettingsDomainDefinitions::settingsPListFileDefaultHostName,
         V + "FerrolinkHost.plist"},
        {"settingsPListLegacyFL9Name", SettingsDomainDefinitions::settingsPListLegacyFL9Name,
         V + "ferrolink9"},
        {"settingsPListLegacyFL9FileName", SettingsDomainDefinitions::settingsPListLegacyFL9FileName,
         V + "ferrolink9.plist"},
        {"settingsPListLegacyFL9MachineName", SettingsDomainDefinitions::settingsPListLegacyFL9MachineName,
         V + "ferrolink9.Machine"},
        {"settingsPListLegacyFL9MachineFileName",
         SettingsDomainDefinitions::settingsPListLegacyFL9MachineFileName, V + "ferrolink9.Machine.plist"},
        {"settingsPListLegacyFL10Name", SettingsDomainDefinitions::settingsPListLegacyFL10Name,
         V + "ferrolink10"},
        {"settingsPListLegacyFL10FileName", SettingsDomainDefinitions::settingsPListLegacyFL10FileName,
         V + "ferrolink10.plist"},
        {"settingsPListLegacyFL10MachineName", SettingsDomainDefinitions::settingsPListLegacyFL10MachineName,
         V + "ferrolink10.Machine"},
        {"settingsPListLegacyFL10MachineFileName",
         SettingsDomainDefinitions::settingsPListLegacyFL10MachineFileName, V + "ferrolink10.Machine.plist"},
        {"settingsPListFerrolinkNoteName", SettingsDomainDefinitions::settingsPListFerrolinkNoteName,
         V + "Ferrolink-Note"},
        {"settingsPListRMMonitoringName", SettingsDomainDefinitions::settingsPListRMMonitoringName,
         V + "rm.monitoring.preferences"},
        {"settingsPListRMEndpointProtectionName",
         SettingsDomainDefinitions::settingsPListRMEndpointProtectionName,
         V + "rm.endpointprotection.preferences"},
        {"settingsPListRMBackupName", SettingsDomainDefinitions::settingsPListRMBackupName,
         V + "rm.backup.preferences"},
        // The core-level forms answer the same.
        {"GetSettingsPListName", SettingsDomainDefinitions::GetSettingsPListName, D + ".preferences"},
        {"GetSettingsPListMachineName", SettingsDomainDefinitions::GetSettingsPListMachineName,
         D + ".preferences.Machine"},
        {"GetSettingsPListLegacyFL9Name", SettingsDomainDefinitions::GetSettingsPListLegacyFL9Name,
         V + "ferrolink9"},
        {"GetSettingsPListLegacyFL9MachineName",
         SettingsDomainDefinitions::GetSettingsPListLegacyFL9MachineName, V + "ferrolink9.Machine"},
        {"GetSettingsPListLegacyFL10Name", SettingsDomainDefinitions::GetSettingsPListLegacyFL10Name,
         V + "ferrolink10"},
        {"GetSettingsPListLegacyFL10MachineName",
         SettingsDomainDefinitions::GetSettingsPListLegacyFL10MachineName, V + "ferrolink10.Machine"},
    };
    for (const auto& row : cases) EXPECT_EQ(row.expected, row.call()) << row.method;
}

TEST_F(SettingsDomainDefinitionsTest, BrandedBuildsNameTheDefaultFilesAfterTheDomainIdentifier) {
    const Names unbranded = SettingsDomainDefinitions::Compute("com.brand.product", "com.brand.", false);
    const Names branded = SettingsDomainDefinitions::Compute("com.brand.product", "com.brand.", true);
    EXPECT_EQ("com.brand.Ferrolink.plist", unbranded.settingsPListFileDefaultName);
    EXPECT_EQ("com.brand.FerrolinkHost.plist", unbranded.settingsPListFileDefaultHostName);
    EXPECT_EQ("com.brand.product.plist", branded.settingsPListFileDefaultName);
    EXPECT_EQ("com.brand.productHost.plist", branded.settingsPListFileDefaultHostName);
    // Nothing else depends on the brand flag.
    Names rest = branded;
    rest.settingsPListFileDefaultName = unbranded.settingsPListFileDefaultName;
    rest.settingsPListFileDefaultHostName = unbranded.settingsPListFileDefaultHostName;
    EXPECT_EQ(unbranded, rest);
    EXPECT_EQ("com.brand.product.preferences.Machine", branded.settingsPListMachineName);
    EXPECT_EQ("com.brand.ferrolink10", branded.settingsPListLegacyFL10Name);
}

TEST_F(SettingsDomainDefinitionsTest, UserDomainsInOrder) {
    const std::string V = kPrefix;
    const std::vector<std::string> expected = {std::string(kDomain) + ".preferences",
                                               std::string(kDomain) + ".preferences.Machine",
                                               V + "FerrolinkHost.plist", V + "Ferrolink-Note"};
    EXPECT_EQ(expected, SettingsDomainDefinitions::settingsUserDomains());
}

TEST_F(SettingsDomainDefinitionsTest, SettingsPathIsTheMachinePreferencesFolder) {
    const std::string machine = flplatform::Preferences::GetMachineDirectory();
    ASSERT_FALSE(machine.empty());
    EXPECT_EQ(machine + "/", SettingsDomainDefinitions::settingsPath());
    EXPECT_EQ(machine + "/", SettingsDomainDefinitions::GetSettingsPath());
    // It follows the folder the installation sets, with one trailing "/".
    flplatform::Preferences::SetMachineDirectory(Home() + "/elsewhere/");
    EXPECT_EQ(Home() + "/elsewhere/", SettingsDomainDefinitions::settingsPath());
    flplatform::Preferences::SetMachineDirectory({});
}

}  // namespace
