#include <gtest/gtest.h>
#include <json/value.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SettingsStorage/LegacySettingsImport.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/SettingsStorage/StoragePlistImport.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Storage/StoragePlistOSX.h"
#include "Platform/Preferences/PreferenceValues.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/System/UserDefaults.h"
#include "PreferenceDomains.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::StoragePlistImport;
using flplatform::PreferencesHost;
using flplatform::PreferencesUser;
using fltest::PreferenceDomain;
using Keys = std::vector<std::string>;

const PreferenceDomain kTarget{"org.example.target"};
const PreferenceDomain kLegacy{"org.example.legacy10"};
const PreferenceDomain kOlderLegacy{"org.example.legacy9"};

bool Import(const PreferenceDomain& legacy, bool force) {
    return StoragePlistImport::storagePlistImport(kTarget.applicationId, kTarget.user, kTarget.host,
                                                  legacy.applicationId, force);
}

using StoragePlistImportTest = fltest::CoreRuntime;

TEST_F(StoragePlistImportTest, HasKeyAndTheExistenceOfADomain) {
    EXPECT_FALSE(StoragePlistImport::storagePlistExists(kTarget.applicationId, kTarget.user, kTarget.host));
    kTarget.Write({{"Group\\Inner", 1}});
    EXPECT_TRUE(
        StoragePlistImport::hasKey("Group\\Inner", kTarget.applicationId, kTarget.user, kTarget.host));
    EXPECT_TRUE(StoragePlistImport::hasKey("Group", kTarget.applicationId, kTarget.user, kTarget.host));
    EXPECT_FALSE(StoragePlistImport::hasKey("Other", kTarget.applicationId, kTarget.user, kTarget.host));
    // Another scope is another domain.
    EXPECT_FALSE(StoragePlistImport::hasKey("Group", kTarget.applicationId, PreferencesUser::AnyUser,
                                            PreferencesHost::CurrentHost));
    // One key alone counts as no domain; two make one.
    EXPECT_FALSE(StoragePlistImport::storagePlistExists(kTarget.applicationId, kTarget.user, kTarget.host));
    kTarget.Write({{"Second", true}});
    EXPECT_TRUE(StoragePlistImport::storagePlistExists(kTarget.applicationId, kTarget.user, kTarget.host));
}

TEST_F(StoragePlistImportTest, ATargetWithOneKeyIsImportedIntoButDoesNotStartTheImportIfEmpty) {
    kTarget.Write({{"FirstStart", 1}});
    kLegacy.Write({{"Name", "old"}, {"MultiMedia\\VideoSrc\\Mac", "camera"}});

    flhelper::ImportLegacySettingsIfEmpty(kTarget.applicationId, kTarget.user, kTarget.host,
                                          kLegacy.applicationId, "", false);
    EXPECT_EQ(Keys({"FirstStart"}), kTarget.Keys());

    EXPECT_TRUE(Import(kLegacy, false));
    EXPECT_EQ(Keys({"FirstStart", "MultiMedia", "Name"}), kTarget.Keys());
    // Written through to the file, groups and all.
    const Json::Value file = kTarget.File();
    EXPECT_EQ(Json::Value("old"), file["Name"]);
    EXPECT_EQ(Json::Value("camera"), file["MultiMedia"]["VideoSrc"]["Mac"]);
    EXPECT_EQ(Json::Value(1), file["FirstStart"]);

    // Now the target exists: a second import changes nothing.
    kLegacy.Write({{"Later", 2}});
    EXPECT_FALSE(Import(kLegacy, true));
    EXPECT_FALSE(kTarget.Value("Later"));
}

TEST_F(StoragePlistImportTest, AlwaysOnlineBlocksTheImportUnlessForced) {
    kLegacy.Write({{"Always_Online", true}, {"Name", "old"}});
    EXPECT_FALSE(Import(kLegacy, false));
    EXPECT_EQ(Keys(), kTarget.Keys());

    EXPECT_TRUE(Import(kLegacy, true));
    EXPECT_EQ(Keys({"Always_Online", "Name"}), kTarget.Keys());
    EXPECT_EQ(Json::Value(true), kTarget.File()["Always_Online"]);
}

TEST_F(StoragePlistImportTest, TheLegacyPasswordArrivesOnlyUnderItsNewName) {
    const Json::Value password = flplatform::PreferenceValues::MakeData({0x10, 0x20, 0x30});
    // A legacy group "Temp" sorts after the password key and must not wipe it out.
    kLegacy.Write({{"SecurityPasswordAES", password}, {"Temp\\Other", 5}, {"Name", "old"}});
    EXPECT_TRUE(Import(kLegacy, false));

    EXPECT_FALSE(kTarget.Value("SecurityPasswordAES"));
    EXPECT_EQ(password, kTarget.Value("Temp\\SecurityPasswordExported"));
    EXPECT_EQ(Json::Value(5), kTarget.Value("Temp\\Other"));
    EXPECT_EQ(password, kTarget.File()["Temp"]["SecurityPasswordExported"]);

    // The settings storage reads it as the setting named "Temp\SecurityPasswordExported".
    flsettings::StoragePlistOSX storage(nullptr, kTarget.applicationId, kTarget.user, kTarget.host);
    const auto bytes = storage.ReadByteArray(L"Temp\\SecurityPasswordExported");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::vector<uint8_t>({0x10, 0x20, 0x30}), flstd::CopyByteArrayTupleToVector(*bytes));
}

TEST_F(StoragePlistImportTest, AKeyTheTargetRefusesIsLeftOutAndTheRestArrives) {
    // "Temp" is a value here, so nothing can be stored inside it.
    kLegacy.Write({{"SecurityPasswordAES", "secret"}, {"Temp", 5}, {"Name", "old"}});
    fltest::LogCapture log;
    EXPECT_TRUE(Import(kLegacy, false));
    EXPECT_EQ(Keys({"Name", "Temp"}), kTarget.Keys());
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"PreferencesDomain::SetValue: refused to set 'Temp\\SecurityPasswordExported'"))
        << log.Text();
    // The legacy domain keeps everything.
    EXPECT_EQ(Keys({"Name", "SecurityPasswordAES", "Temp"}), kLegacy.Keys());
}

TEST_F(StoragePlistImportTest, AnEmptyLegacyDomainImportsNothing) {
    EXPECT_FALSE(Import(kLegacy, true));
    EXPECT_EQ(Keys(), kTarget.Keys());
}

TEST_F(StoragePlistImportTest, TheOlderDomainIsReadOnlyWhenTheNewerOneHasNoKeys) {
    kOlderLegacy.Write({{"From9", 9}});
    flhelper::ImportLegacyPlists(kTarget.applicationId, kTarget.user, kTarget.host, kLegacy.applicationId,
                                 kOlderLegacy.applicationId, false);
    EXPECT_EQ(Keys({"From9"}), kTarget.Keys());
}

TEST_F(StoragePlistImportTest, TheNewerDomainWithKeysKeepsTheOlderOneUnread) {
    kLegacy.Write({{"From10", 10}});
    kOlderLegacy.Write({{"From9", 9}});
    flhelper::ImportLegacySettingsIfEmpty(kTarget.applicationId, kTarget.user, kTarget.host,
                                          kLegacy.applicationId, kOlderLegacy.applicationId, false);
    EXPECT_EQ(Keys({"From10"}), kTarget.Keys());
}

TEST_F(StoragePlistImportTest, ABlockedNewerDomainFallsBackToTheOlderOne) {
    kLegacy.Write({{"Always_Online", true}, {"From10", 10}});
    kOlderLegacy.Write({{"From9", 9}});
    flhelper::ImportLegacySettingsIfEmpty(kTarget.applicationId, kTarget.user, kTarget.host,
                                          kLegacy.applicationId, kOlderLegacy.applicationId, false);
    EXPECT_EQ(Keys({"From9"}), kTarget.Keys());
}

TEST_F(StoragePlistImportTest, NothingIsImportedInTheMeetingBrandEditionOrWithoutALegacyId) {
    kLegacy.Write({{"From10", 10}});
    flhelper::ImportLegacySettingsIfEmpty(kTarget.applicationId, kTarget.user, kTarget.host, "",
                                          kLegacy.applicationId, true);
    EXPECT_EQ(Keys(), kTarget.Keys());

    flversion::SetEditionId(28);
    ASSERT_TRUE(flversion::IsGathraEdition());
    flhelper::ImportLegacySettingsIfEmpty(kTarget.applicationId, kTarget.user, kTarget.host,
                                          kLegacy.applicationId, "", true);
    EXPECT_EQ(Keys(), kTarget.Keys());

    flversion::SetEditionId(10);
    flhelper::ImportLegacySettingsIfEmpty(kTarget.applicationId, kTarget.user, kTarget.host,
                                          kLegacy.applicationId, "", true);
    EXPECT_EQ(Keys({"From10"}), kTarget.Keys());
}

TEST_F(StoragePlistImportTest, TheCustomConfigurationAddressesAreTextsOfTheMachineDomainInTheProcessScope) {
    const std::string machineDomain = flhelper::SettingsDomainDefinitions::settingsPListMachineName();
    const auto store = [&](const char* key, const Json::Value& value, bool agent) {
        flplatform::Preferences::SetValue(key, value, machineDomain,
                                          agent ? PreferencesUser::AnyUser : PreferencesUser::CurrentUser,
                                          agent ? PreferencesHost::CurrentHost : PreferencesHost::AnyHost);
    };
    struct Case {
        const char* name;
        Json::Value value;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"a text", Json::Value("https://cc.example.org/pkg"), std::string("https://cc.example.org/pkg")},
        {"an empty text", Json::Value(""), std::nullopt},
        {"a number", Json::Value(5), std::nullopt},
        {"a boolean", Json::Value(true), std::nullopt},
    };
    for (const bool agent : {false, true}) {
        if (agent)
            flplatform::UserDefaults::SetLaunchArguments(
                std::vector<std::string>{"client", "-RunAsAgent", "YES"});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (agent ? " (agent)" : ""));
            store("CustomConfigurationUrl", c.value, agent);
            store("CustomConfigurationRevisionUrl", c.value, agent);
            EXPECT_EQ(c.expected, StoragePlistImport::customConfigurationURL());
            EXPECT_EQ(c.expected, StoragePlistImport::customConfigurationRevisionURL());
        }
    }

    // The other scope's value and another domain are not read.
    flplatform::UserDefaults::SetLaunchArguments(std::vector<std::string>{"client"});
    store("CustomConfigurationUrl", Json::Value(""), false);
    store("CustomConfigurationUrl", Json::Value("https://machine.example.org"), true);
    flplatform::Preferences::SetValue("CustomConfigurationRevisionUrl",
                                      Json::Value("https://other.example.org"),
                                      flhelper::SettingsDomainDefinitions::settingsPListName(),
                                      PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    store("CustomConfigurationRevisionUrl", Json::Value(""), false);
    EXPECT_EQ(std::nullopt, StoragePlistImport::customConfigurationURL());
    EXPECT_EQ(std::nullopt, StoragePlistImport::customConfigurationRevisionURL());
}

}  // namespace
