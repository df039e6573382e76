#include <gtest/gtest.h>
#include <json/value.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/Properties/StorageKind.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/System/Paths.h"
#include "Platform/System/UserDefaults.h"
#include "PreferenceDomains.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::CreateEncryptedPlistStorage;
using flhelper::SettingsDomainDefinitions;
using flplatform::PreferencesHost;
using flplatform::PreferencesUser;
using flsettings::SettingValue;
using fltest::PreferenceDomain;
namespace Flag = flsettings::PropertyFlag;

class CreateEncryptedPlistStorageTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flplatform::UserDefaults::ResetForTests();
        // The domains older versions left behind, each telling where it lies.
        UserLegacy10().Write({{"Origin", "user10"}});
        UserLegacy9().Write({{"Origin", "user9"}});
        UserMachineLegacy10().Write({{"Origin", "usermachine10"}});
        UserMachineLegacy9().Write({{"Origin", "usermachine9"}});
        MachineLegacy10().Write({{"Origin", "machine10"}});
        MachineLegacy9().Write({{"Origin", "machine9"}});
    }
    void TearDown() override {
        flplatform::UserDefaults::ResetForTests();
        CoreRuntime::TearDown();
    }

    static PreferenceDomain UserLegacy10() {
        return {SettingsDomainDefinitions::settingsPListLegacyFL10Name()};
    }
    static PreferenceDomain UserLegacy9() {
        return {SettingsDomainDefinitions::settingsPListLegacyFL9Name()};
    }
    static PreferenceDomain UserMachineLegacy10() {
        return {SettingsDomainDefinitions::settingsPListLegacyFL10MachineName()};
    }
    static PreferenceDomain UserMachineLegacy9() {
        return {SettingsDomainDefinitions::settingsPListLegacyFL9MachineName()};
    }
    static PreferenceDomain MachineLegacy10() {
        return {SettingsDomainDefinitions::settingsPListLegacyFL10Name(), PreferencesUser::AnyUser,
                PreferencesHost::CurrentHost};
    }
    static PreferenceDomain MachineLegacy9() {
        return {SettingsDomainDefinitions::settingsPListLegacyFL9Name(), PreferencesUser::AnyUser,
                PreferencesHost::CurrentHost};
    }

    static std::string UserFile(const std::string& name) {
        return flplatform::Paths::PreferencesDirectory() + "/" + name + ".json";
    }
    static std::string MachineFile(const std::string& name) {
        return flplatform::Preferences::GetMachineDirectory() + "/" + name + ".json";
    }

    // Where a storage's writes land, read back from the file.
    static Json::Value WrittenFile(flsettings::StoragePlistOSX& storage) {
        EXPECT_TRUE(storage.WriteValue(L"Written", SettingValue(int32_t{7}), Flag::KindInt32));
        std::ifstream in(storage.GetFilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value root;
        EXPECT_TRUE(JsonHelper::ReadFromString(text.str(), root)) << storage.GetFilePath();
        return root;
    }
};

TEST_F(CreateEncryptedPlistStorageTest, EachScopeGetsItsDomainKindAndLegacyImport) {
    struct Case {
        const char* what;
        PreferencesUser user;
        bool machineDomainProcess;
        std::string file;
        int32_t kind;
        std::string origin;  // the legacy domain that was imported
    };
    const std::string name = SettingsDomainDefinitions::settingsPListName();
    const std::vector<Case> cases = {
        {"current user", PreferencesUser::CurrentUser, false, UserFile(name), flsettings::StorageKindUser,
         "user10"},
        {"current user in a machine-domain process", PreferencesUser::CurrentUser, true, UserFile(name),
         flsettings::StorageKindUser, "user10"},
        {"any user in a machine-domain process", PreferencesUser::AnyUser, true, MachineFile(name),
         flsettings::StorageKindMachine, "machine10"},
        {"any user in an ordinary process", PreferencesUser::AnyUser, false,
         UserFile(SettingsDomainDefinitions::settingsPListMachineName()), flsettings::StorageKindMachine,
         "usermachine10"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        flplatform::Preferences::ResetForTests();  // each row starts before any import
        std::filesystem::remove(row.file);
        auto storage = CreateEncryptedPlistStorage(row.user, "", false, row.machineDomainProcess);
        ASSERT_TRUE(storage);
        EXPECT_EQ(row.kind, storage->GetKind());
        EXPECT_EQ(row.file, storage->GetFilePath());
        EXPECT_EQ(std::optional<std::wstring>(flstd::Utf8ToWide(row.origin)), storage->ReadString(L"Origin"));
        const Json::Value file = WrittenFile(*storage);
        EXPECT_EQ(Json::Value(row.origin), file["Origin"]);
        EXPECT_EQ(Json::Value(7), file["Written"]);
    }
}

TEST_F(CreateEncryptedPlistStorageTest, AlwaysOnlineStopsOnlyTheUnforcedImports) {
    for (const auto& legacy : {UserLegacy10(), UserMachineLegacy10(), MachineLegacy10()}) {
        legacy.Write({{"Always_Online", true}});
    }
    // Current user and an ordinary user's machine settings: the version-10 domain is skipped, so the
    // version-9 one is taken.
    EXPECT_EQ(
        std::wstring(L"user9"),
        CreateEncryptedPlistStorage(PreferencesUser::CurrentUser, "", false, false)->ReadString(L"Origin"));
    EXPECT_EQ(std::wstring(L"usermachine9"),
              CreateEncryptedPlistStorage(PreferencesUser::AnyUser, "", false, false)->ReadString(L"Origin"));
    // The machine domain of root or an agent imports it anyway.
    auto machine = CreateEncryptedPlistStorage(PreferencesUser::AnyUser, "", false, true);
    EXPECT_EQ(std::wstring(L"machine10"), machine->ReadString(L"Origin"));
    EXPECT_EQ(std::optional<bool>(true), machine->ReadBool(L"Always_Online"));
}

TEST_F(CreateEncryptedPlistStorageTest, AnAgentKeepsItsAnyUserSettingsInTheMachineDomain) {
    flplatform::UserDefaults::SetLaunchArguments(std::vector<std::string>{"client", "-RunAsAgent", "YES"});
    EXPECT_TRUE(flhelper::IsMachineDomainStorageProcess());
    const std::string name = SettingsDomainDefinitions::settingsPListName();

    auto storage = CreateEncryptedPlistStorage(PreferencesUser::AnyUser, "", false);
    EXPECT_EQ(MachineFile(name), storage->GetFilePath());
    EXPECT_EQ(flsettings::StorageKindMachine, storage->GetKind());
    EXPECT_EQ(std::wstring(L"machine10"), storage->ReadString(L"Origin"));

    const auto shared = flhelper::CreatePlistStorage(1, true);
    EXPECT_EQ(flsettings::StorageKindMachine, shared->GetKind());
    EXPECT_EQ(std::wstring(L"machine10"), shared->ReadString(L"Origin"));
}

TEST_F(CreateEncryptedPlistStorageTest, ThisProcessChoosesByItsOwner) {
    // Without launch arguments only the owner decides.
    const bool root = ::getuid() == 0;
    EXPECT_EQ(root, flhelper::IsMachineDomainStorageProcess());
    const std::string expected = root ? MachineFile(SettingsDomainDefinitions::settingsPListName())
                                      : UserFile(SettingsDomainDefinitions::settingsPListMachineName());
    for (const int32_t scope : {0, 1, 3, -1}) {
        SCOPED_TRACE(scope);
        auto storage =
            std::dynamic_pointer_cast<flsettings::StoragePlistOSX>(flhelper::CreatePlistStorage(scope, true));
        ASSERT_TRUE(storage);
        EXPECT_EQ(expected, storage->GetFilePath());
        EXPECT_EQ(flsettings::StorageKindMachine, storage->GetKind());
    }
    auto user = std::dynamic_pointer_cast<flsettings::StoragePlistOSX>(flhelper::CreatePlistStorage(2, true));
    ASSERT_TRUE(user);
    EXPECT_EQ(UserFile(SettingsDomainDefinitions::settingsPListName()), user->GetFilePath());
    EXPECT_EQ(flsettings::StorageKindUser, user->GetKind());
}

TEST_F(CreateEncryptedPlistStorageTest, SkippingTheImportOrNamingTheDomainImportsNothing) {
    auto skipped = CreateEncryptedPlistStorage(PreferencesUser::CurrentUser, "", true, false);
    EXPECT_EQ(UserFile(SettingsDomainDefinitions::settingsPListName()), skipped->GetFilePath());
    EXPECT_EQ(std::nullopt, skipped->ReadString(L"Origin"));

    for (const bool machineDomainProcess : {false, true}) {
        for (const auto user : {PreferencesUser::CurrentUser, PreferencesUser::AnyUser}) {
            auto named = CreateEncryptedPlistStorage(user, "org.example.other", false, machineDomainProcess);
            EXPECT_EQ(user == PreferencesUser::AnyUser && machineDomainProcess
                          ? MachineFile("org.example.other")
                          : UserFile("org.example.other"),
                      named->GetFilePath());
            EXPECT_EQ(std::nullopt, named->ReadString(L"Origin"));
        }
    }
}

TEST_F(CreateEncryptedPlistStorageTest, TheMeetingBrandEditionImportsNothing) {
    flversion::SetEditionId(28);
    for (const auto& [user, machineDomainProcess] :
         std::vector<std::pair<PreferencesUser, bool>>{{PreferencesUser::CurrentUser, false},
                                                       {PreferencesUser::AnyUser, true},
                                                       {PreferencesUser::AnyUser, false}}) {
        auto storage = CreateEncryptedPlistStorage(user, "", false, machineDomainProcess);
        EXPECT_EQ(std::nullopt, storage->ReadString(L"Origin"));
    }
}

TEST_F(CreateEncryptedPlistStorageTest, AnyOtherUserGetsAStorageWithoutADomain) {
    auto storage = CreateEncryptedPlistStorage(PreferencesUser::None, "", false, true);
    EXPECT_EQ(flsettings::StorageKindUnknown, storage->GetKind());
    EXPECT_EQ("", storage->GetFilePath());
    EXPECT_THROW(storage->Open(false), flstd::CException);
    EXPECT_THROW(storage->ReadValue(L"Origin", Flag::KindString), flstd::CException);
    EXPECT_THROW(storage->ListKeys(), flstd::CException);
    EXPECT_FALSE(storage->WriteValue(L"Written", SettingValue(int32_t{1}), Flag::KindInt32));
    // It imported nothing anywhere.
    EXPECT_EQ(std::vector<std::string>(),
              PreferenceDomain{SettingsDomainDefinitions::settingsPListName()}.Keys());
}

TEST_F(CreateEncryptedPlistStorageTest, TheStorageEncryptsThroughItsOwnEncrypter) {
    auto storage = CreateEncryptedPlistStorage(PreferencesUser::CurrentUser, "", true, false);
    const SettingValue secret(std::wstring(L"s3cr3t"));
    ASSERT_TRUE(storage->WriteValue(L"Secret", secret, Flag::KindString | Flag::StoredEncrypted));
    EXPECT_EQ(std::optional<SettingValue>(secret), storage->ReadValue(L"Secret", Flag::KindString));

    const Json::Value stored =
        PreferenceDomain{SettingsDomainDefinitions::settingsPListName()}.File()["Secret"];
    ASSERT_TRUE(stored.isObject());
    ASSERT_TRUE(stored.isMember("$enc"));
    EXPECT_EQ(std::string::npos, stored["$enc"].asString().find("s3cr3t"));
    // A new storage over the same file decrypts it.
    flplatform::Preferences::ResetForTests();
    auto again = CreateEncryptedPlistStorage(PreferencesUser::CurrentUser, "", true, false);
    EXPECT_EQ(std::optional<SettingValue>(secret), again->ReadValue(L"Secret", Flag::KindString));
}

}  // namespace
