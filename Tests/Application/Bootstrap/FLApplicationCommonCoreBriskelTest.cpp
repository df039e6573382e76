#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Bootstrap/FLApplicationCommonCoreBriskel.h"
#include "Application/Bootstrap/RunCore.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/History/SessionHistoryManagerInstance.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/MessageLayer/CMessageLayer.h"
#include "BootstrapFakes.h"
#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/ControlCommands/FLControlCommandIPCHandler.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Core/Settings/UserSettings/GlobalUserSettings.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace fltest {
namespace {

using flapplication::FLApplicationCommonCoreBriskel;

TEST(MakeBuildVersionTest, VersionTextAndHashGiveTheBuildVersion) {
    struct Case {
        const char* text;
        std::optional<std::string> hash;
        uint32_t major, minor, build;
        std::wstring extra;
        std::string narrow;
    };
    const Case cases[] = {
        {"15.2.3 beta", "abc", 15, 2, 3, L"beta", "abc"},
        {"15.2.3 beta", std::nullopt, 15, 2, 3, L"beta", ""},
        {"15.2.3", "abc", 15, 2, 3, L"", "abc"},
        // Unparsable: all zero, and the hash goes too.
        {"x.y", "abc", 0, 0, 0, L"", ""},
        {"15.2", "abc", 0, 0, 0, L"", ""},
        {"", std::nullopt, 0, 0, 0, L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const flversion::BuildVersion version =
            FLApplicationCommonCoreBriskel::MakeBuildVersion(c.text, c.hash);
        EXPECT_EQ(version.GetMajor(), c.major);
        EXPECT_EQ(version.GetMinor(), c.minor);
        EXPECT_EQ(version.GetBuild(), c.build);
        EXPECT_EQ(version.GetVersionText(), c.extra);
        EXPECT_EQ(version.GetNarrowText(), c.narrow);
    }
}

class FLApplicationCommonCoreBriskelTest : public BootstrapFixture {
protected:
    void SetUp() override {
        BootstrapFixture::SetUp();
        app = std::make_shared<BootstrapTestApplication>(log);
        app->backendRoot = backendRoot;
        UseSharedIpc(*app);
        bridge = std::make_unique<TestCoreBridge>(app);
    }
    void TearDown() override {
        bridge->shutdownCore();
        bridge.reset();
        app.reset();
        SetLogState(true);
        BootstrapFixture::TearDown();
    }

    // The steps of the start sequence as the call log shows them; the network core's start counts as
    // "StartupCorvane" whatever its arguments.
    std::vector<std::string> Steps() const {
        static const std::vector<std::string> wanted = {
            "hook:InitializePlatform", "hook:IsAgent",
            "hook:ConnectToService",   "FLControlCommandIPCHandler::Create:ipc",
            "MakeSecureNetwork",       "wakeup:83"};
        std::vector<std::string> steps;
        for (const auto& entry : log.Entries()) {
            if (entry.rfind("NetworkControl::StartupCorvane", 0) == 0) {
                steps.push_back("StartupCorvane");
            } else if (std::find(wanted.begin(), wanted.end(), entry) != wanted.end()) {
                steps.push_back(entry);
            }
        }
        return steps;
    }

    std::shared_ptr<BootstrapTestApplication> app;
    std::unique_ptr<TestCoreBridge> bridge;
};

TEST_F(FLApplicationCommonCoreBriskelTest, RunCoreStartsTheCoreAndHandsOverTheContainer) {
    const auto container = bridge->runCore();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->desktopApplication(), app);

    EXPECT_EQ(Steps(), (std::vector<std::string>{"hook:InitializePlatform", "hook:IsAgent", "StartupCorvane",
                                                 "FLControlCommandIPCHandler::Create:ipc",
                                                 "MakeSecureNetwork", "wakeup:83"}));
    EXPECT_FALSE(app->IsConnectedToService());
    // The application object keeps the control-command handler.
    ASSERT_NE(controlHandler, nullptr);
    EXPECT_EQ(app->GetControlCommandIPCHandler(), controlHandler);
}

TEST_F(FLApplicationCommonCoreBriskelTest, AgentConnectsToTheServiceAndRunsNoNetworkOfItsOwn) {
    app->agent = true;
    const auto container = bridge->runCore();
    ASSERT_NE(container, nullptr);

    // Connected: Start runs no network core and the statistics take the service's secure network.
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"hook:InitializePlatform", "hook:IsAgent", "hook:ConnectToService",
                                        "FLControlCommandIPCHandler::Create:ipc", "wakeup:83"}));
    EXPECT_TRUE(app->IsConnectedToService());
}

struct FailedStepCase {
    const char* name;
    bool canInitialize;
    bool agent;
    bool connectResult;
    bool startupResult;
    std::vector<std::string> steps;
};

class FailedStepTest : public FLApplicationCommonCoreBriskelTest,
                       public ::testing::WithParamInterface<FailedStepCase> {};

TEST_P(FailedStepTest, EndsTheRunWithNothingLater) {
    const FailedStepCase& c = GetParam();
    app->canInitialize = c.canInitialize;
    app->agent = c.agent;
    app->connectResult = c.connectResult;
    fakes->networkControl->startupResult = c.startupResult;

    const auto defaultsBefore = flsettings::flUserDefaults();
    EXPECT_EQ(bridge->runCore(), nullptr);
    EXPECT_EQ(Steps(), c.steps);
    // The user defaults were left alone and the control-command handler was never made.
    EXPECT_EQ(flsettings::flUserDefaults(), defaultsBefore);
    EXPECT_EQ(app->GetControlCommandIPCHandler(), nullptr);

    // The delegate still shuts the partly started core down.
    bridge->shutdownCore();
    EXPECT_TRUE(log.Contains("hook:OnShutDownStarting"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedStepTest,
    ::testing::Values(
        FailedStepCase{"InitializeFails", false, false, true, true, {"hook:InitializePlatform"}},
        FailedStepCase{"StartFails",
                       true,
                       false,
                       true,
                       false,
                       {"hook:InitializePlatform", "hook:IsAgent", "StartupCorvane"}},
        // The agent that reaches no service does not start without a network.
        FailedStepCase{"ServiceUnreachable",
                       true,
                       true,
                       false,
                       true,
                       {"hook:InitializePlatform", "hook:IsAgent", "hook:ConnectToService"}}),
    [](const ::testing::TestParamInfo<FailedStepCase>& info) { return std::string(info.param.name); });

TEST_F(FLApplicationCommonCoreBriskelTest, NoContainerStillBindsEmptyResolversAndRunsTheAfterStartStep) {
    // The backend root is gone by the time the container is made.
    app->afterInitialize = [] { flmodellocator::ResetBackendRoot(); };
    EXPECT_EQ(bridge->runCore(), nullptr);
    EXPECT_TRUE(log.Contains("wakeup:83"));
    // Both resolvers are bound to empty settings: no key resolves, not even one the settings have.
    EXPECT_EQ(flsettings::flUserDefaults()->objectForKey(L"Logging"), std::nullopt);
}

TEST_F(FLApplicationCommonCoreBriskelTest, UserDefaultsResolveFromTheSettingsThenTheMachineSettings) {
    const auto machine = std::make_shared<flnetwork::MachineSettings>(L"15.7.3 M");
    flsettings::WriteSettingInt(machine, L"WormholeSwitchThreshold", 42);
    flnetwork::SetMachineSettings(machine);
    // With machine settings the server handler makes a session password.
    app->afterInitialize = [] {
        flshared::GetUserSettings()->SetPasswordGenerator([](int32_t) { return std::wstring(L"pw1234"); });
    };

    ASSERT_NE(bridge->runCore(), nullptr);
    const auto settings = flshared::SettingsHolder::Get();
    const auto defaults = flsettings::flUserDefaults();
    // A key of the machine settings only.
    EXPECT_EQ(defaults->integerForKey(L"WormholeSwitchThreshold"), 42);
    // A key both know comes from the settings, which were added first.
    flsettings::SetSettingValueBool(settings, L"Logging", true);
    flsettings::SetSettingValueBool(machine, L"Logging", false);
    EXPECT_TRUE(defaults->boolForKey(L"Logging"));

    // The observers are registered: a change of the settings reaches them.
    int calls = 0;
    boost::signals2::scoped_connection connection = defaults->observe(
        L"Logging", [&calls](const std::wstring&, const auto&) { ++calls; }, false);
    flsettings::SetSettingValueBool(settings, L"Logging", false);
    EXPECT_EQ(calls, 1);
}

TEST_F(FLApplicationCommonCoreBriskelTest, LoggingSettingFalseSwitchesTheMainLoggerOff) {
    app->afterInitialize = [] {
        flsettings::SetSettingValueBool(flshared::SettingsHolder::Get(), L"Logging", false);
    };
    LogCapture capture(Home());
    ASSERT_NE(bridge->runCore(), nullptr);

    FL_LOG(LogLevelCritical, L"written while the logger is off");
    EXPECT_FALSE(capture.Contains(L"written while the logger is off"));
}

TEST_F(FLApplicationCommonCoreBriskelTest, ShutdownCoreTwiceResetsTheDefaultsTwiceAndShutsDownOnce) {
    ASSERT_NE(bridge->runCore(), nullptr);
    LogCapture capture(Home());

    const auto first = flsettings::flUserDefaults();
    bridge->shutdownCore();
    const auto second = flsettings::flUserDefaults();
    EXPECT_NE(second, first);
    bridge->shutdownCore();
    EXPECT_NE(flsettings::flUserDefaults(), second);

    EXPECT_EQ(capture.Count(L"ShutDownOnce"), 1u);
    EXPECT_TRUE(capture.Contains(LogLevelInfo, L"ShutDownOnce"));
    const auto entries = log.Entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "hook:OnShutDownStarting"), 1);
}

TEST_F(FLApplicationCommonCoreBriskelTest, InitWithCustomConfigurationIdMakesTheApplicationObject) {
    for (const std::optional<std::wstring>& id :
         {std::optional<std::wstring>(), std::optional<std::wstring>(L"abc")}) {
        const auto made = FLApplicationCommonCoreBriskel::initWithCustomConfigurationId(id);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->desktopApplication(), nullptr);
    }
}

}  // namespace
}  // namespace fltest
