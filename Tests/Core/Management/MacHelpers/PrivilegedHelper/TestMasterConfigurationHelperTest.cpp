#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/TestMasterConfigurationHelper.h"
#include "Platform/Preferences/Preferences.h"
#include "Support/CoreRuntime.h"

namespace {

using flmachelpers::TestMasterConfiguration;
using flmachelpers::TestMasterConfigurationHelper;
using flsettings::SettingValue;

class TestMasterConfigurationHelperTest : public fltest::CoreRuntime {
protected:
    // A second view of the machine domain, as another process would read it.
    std::optional<SettingValue> Read(const std::wstring& name) {
        auto storage = flhelper::CreateEncryptedPlistStorage(flplatform::PreferencesUser::AnyUser,
                                                             std::string(), true, true);
        EXPECT_EQ(storage->GetFilePath().rfind(flplatform::Preferences::GetMachineDirectory(), 0), 0u);
        storage->Synchronize();
        return storage->ReadValue(name, 0);
    }

    const TestMasterConfigurationHelper helper = TestMasterConfigurationHelper::helperWithStringArguments(
        flhelper::HelperStringArguments::stringArguments());
};

TEST_F(TestMasterConfigurationHelperTest, ConsoleUrlPrefixIsWrittenOrDeleted) {
    helper.configureConsoleUrlPrefix(3);
    EXPECT_EQ(Read(L"ConsoleUrlPrefix"), SettingValue(int32_t{3}));
    helper.configureConsoleUrlPrefix(0);
    EXPECT_EQ(Read(L"ConsoleUrlPrefix"), std::nullopt);
    helper.configureConsoleUrlPrefix(2);
    helper.configureConsoleUrlPrefix(-1);
    EXPECT_EQ(Read(L"ConsoleUrlPrefix"), std::nullopt);
}

TEST_F(TestMasterConfigurationHelperTest, TestMasterSettingsGoIntoTheMachineDomain) {
    struct Case {
        TestMasterConfiguration configuration;
        const wchar_t* keepAlive;
        const wchar_t* router;
        bool useTestKeys;
    };
    const Case cases[] = {
        {{std::string("keepalive.test"), std::string("router.test")},
         L"keepalive.test",
         L"router.test",
         true},
        {{std::string(""), std::string("router.test")}, L"", L"router.test", false},
        {{std::nullopt, std::nullopt}, L"", L"", false},
    };
    for (const Case& c : cases) {
        for (const bool isAgent : {false, true}) {
            helper.configureTestMaster(c.configuration, isAgent);
            EXPECT_EQ(Read(L"KeepAliveServerName"), SettingValue(std::wstring(c.keepAlive)));
            EXPECT_EQ(Read(L"CustomRouter"), SettingValue(std::wstring(c.router)));
            EXPECT_EQ(Read(L"UseTestMasterKeys"), SettingValue(c.useTestKeys));
        }
    }
    // Nothing reaches the user's own settings.
    auto user = flhelper::CreateEncryptedPlistStorage(flplatform::PreferencesUser::CurrentUser, std::string(),
                                                      true, false);
    EXPECT_EQ(user->ReadValue(L"UseTestMasterKeys", 0), std::nullopt);
    EXPECT_EQ(user->ReadValue(L"KeepAliveServerName", 0), std::nullopt);
}

}  // namespace
