#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Application/Permissions/FLOSPermissionsSettingsAdapterImpl.h"
#include "Application/Permissions/StandardUserDefaults.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "PermissionsFixture.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesDomain.h"

namespace {

using flapplication::FLOSPermissionsSettingsAdapterImpl;
using flapplication::StandardUserDefaults;

class FLOSPermissionsSettingsAdapterImplTest : public fltest::PermissionsFixture {};

TEST_F(FLOSPermissionsSettingsAdapterImplTest, FirstStartMovesTrueFlagsToTheStandardDefaults) {
    struct Case {
        bool screenCaptureBefore;
        bool permissionSetupBefore;
    };
    const Case cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "screen capture " << c.screenCaptureBefore << ", setup " << c.permissionSetupBefore);
        flplatform::Preferences::ResetForTests();
        const std::string folder = Home() + "/standard-" + std::to_string(&c - cases);
        auto defaults = std::make_shared<StandardUserDefaults>(
            std::make_shared<flplatform::PreferencesDomain>(folder, "org.test.standard"));
        auto program = flsettings::flUserDefaults();
        ASSERT_TRUE(program->setBool(c.screenCaptureBefore, L"ScreenCaptureWasRequested"));
        ASSERT_TRUE(program->setBool(c.permissionSetupBefore, L"PermissionSetupWasShown"));

        FLOSPermissionsSettingsAdapterImpl adapter(defaults);

        // Whatever was true moved; nothing is true in the program's defaults any more.
        EXPECT_FALSE(program->boolForKey(L"ScreenCaptureWasRequested"));
        EXPECT_FALSE(program->boolForKey(L"PermissionSetupWasShown"));
        EXPECT_EQ(adapter.screenCaptureWasRequested(), c.screenCaptureBefore);
        EXPECT_EQ(adapter.permissionSetupWasShown(), c.permissionSetupBefore);
        // A false flag writes nothing to the standard defaults.
        EXPECT_EQ(defaults->domain()->CopyValue("ScreenCaptureWasRequested").has_value(),
                  c.screenCaptureBefore);
        EXPECT_EQ(defaults->domain()->CopyValue("PermissionSetupWasShown").has_value(),
                  c.permissionSetupBefore);
        // What moved is in the file: another reader of it sees it.
        flplatform::PreferencesDomain reread(folder, "org.test.standard");
        EXPECT_EQ(reread.CopyValue("ScreenCaptureWasRequested").has_value(), c.screenCaptureBefore);
        EXPECT_EQ(reread.CopyValue("PermissionSetupWasShown").has_value(), c.permissionSetupBefore);
    }
}

TEST_F(FLOSPermissionsSettingsAdapterImplTest, StandardDefaultsAreTheUsersDomainOfTheApplication) {
    ASSERT_TRUE(flsettings::flUserDefaults()->setBool(true, L"PermissionSetupWasShown"));
    const auto adapter = FLOSPermissionsSettingsAdapterImpl::init();
    EXPECT_TRUE(adapter->permissionSetupWasShown());

    // A new process (the shared domains forgotten) reads the flag from the user's preference file.
    flplatform::Preferences::ResetForTests();
    const auto again = FLOSPermissionsSettingsAdapterImpl::init();
    EXPECT_TRUE(again->permissionSetupWasShown());
    EXPECT_FALSE(again->screenCaptureWasRequested());
    EXPECT_EQ(StandardUserDefaults::Standard()->domain()->GetDirectory(),
              flplatform::Preferences::GetDomainDirectory(flplatform::PreferencesUser::CurrentUser,
                                                          flplatform::PreferencesHost::AnyHost));
}

TEST_F(FLOSPermissionsSettingsAdapterImplTest, FlagThatCannotBeStoredStaysInTheProgramsDefaults) {
    // The standard domain's folder lies below a regular file, so it can never be written.
    const std::string blocker = Home() + "/not-a-folder";
    std::ofstream(blocker) << "x";
    auto defaults = std::make_shared<StandardUserDefaults>(
        std::make_shared<flplatform::PreferencesDomain>(blocker + "/prefs", "org.test.standard"));
    auto program = flsettings::flUserDefaults();
    ASSERT_TRUE(program->setBool(true, L"ScreenCaptureWasRequested"));

    FLOSPermissionsSettingsAdapterImpl adapter(defaults);

    // Not lost: the next start tries again.
    EXPECT_TRUE(program->boolForKey(L"ScreenCaptureWasRequested"));
}

TEST_F(FLOSPermissionsSettingsAdapterImplTest, SettersWriteBetweenTheChangeNotificationsOfTheirProperty) {
    auto defaults = std::make_shared<StandardUserDefaults>(
        std::make_shared<flplatform::PreferencesDomain>(Home() + "/standard", "org.test.standard"));
    FLOSPermissionsSettingsAdapterImpl adapter(defaults);
    std::vector<std::string> seen;
    auto will = adapter.observeWillChange([&](const std::string& key) {
        seen.push_back("will " + key + (adapter.screenCaptureWasRequested() ? " 1" : " 0") +
                       (adapter.permissionSetupWasShown() ? "1" : "0"));
    });
    auto did = adapter.observeDidChange([&](const std::string& key) {
        seen.push_back("did " + key + (adapter.screenCaptureWasRequested() ? " 1" : " 0") +
                       (adapter.permissionSetupWasShown() ? "1" : "0"));
    });

    adapter.didRequestScreenCapture();
    adapter.permissionSetupShown();

    EXPECT_EQ(seen, (std::vector<std::string>{
                        "will screenCaptureWasRequested 00", "did screenCaptureWasRequested 10",
                        "will permissionSetupWasShown 10", "did permissionSetupWasShown 11"}));
    EXPECT_TRUE(adapter.screenCaptureWasRequested());
    EXPECT_TRUE(adapter.permissionSetupWasShown());
}

}  // namespace
