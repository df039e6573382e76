#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Application/Core/CoreFakes.h"
#include "Application/Customization/CustomConfigurationWrapper.h"
#include "Application/Desktop/DesktopFakes.h"
#include "Application/Desktop/LaunchTimestamp.h"
#include "Application/InterProcessShared/CServerGUI.h"
#include "Application/Statistics/GraphicsStatisticsOSX.h"
#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Backend/AccountPictureCache/AccountPictureCache.h"
#include "Core/Backend/CreativeSystem/CreateCreativeBackend.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Backend/ModelLocator/BackendRootMorva.h"
#include "Core/Backend/ModelLocator/WorkingProxyFactoryGUI.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/StartupInfo/StartupHelpers.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Management/AuditLog/AuditLogController.h"
#include "Core/Network/StartStatistics/FLStartStatistics.h"
#include "Core/Network/StartStatistics/FLVersionChanged.h"
#include "Core/SecureNetwork/Interface/FakeSecureNetwork.h"
#include "Core/Session/Features/MonitorInfo/CMonitorInfo.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Process/CommandRunner.h"
#include "Platform/System/UserDefaults.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace fltest {
namespace {

using flsettings::SettingValue;
using ::testing::ElementsAre;
namespace Names = flclientbase::PasswordSettingsNames;

// The user-interface IPC object as the audit log sees it too: handler registrations are kept and commands
// can be delivered to them from a process type; every send keeps its destination.
class AuditLogInterProcessGUI : public RecordingInterProcessGUI {
public:
    using RecordingInterProcessGUI::RecordingInterProcessGUI;

    uint32_t SendCommand(flhelper::BCommand& command, uint32_t destination, ResultCallback callback,
                         uint32_t timeout, bool onlyToInitialised) override {
        {
            std::lock_guard lock(m_mutex);
            m_destinations.emplace_back(command.GetCommandType(), destination);
        }
        return RecordingInterProcessGUI::SendCommand(command, destination, std::move(callback), timeout,
                                                     onlyToInitialised);
    }
    void RegisterHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                         const flinterprocessbase::PrioritizedHandler& handler) override {
        std::lock_guard lock(m_mutex);
        m_registrations.push_back({commandClass, commandTypes, handler});
    }
    flstd::Signal<void(uint32_t)>& ProcessConnectedSignal() override { return m_processConnected; }

    // Offers the command, as sent by a process of `senderType`, to the handlers registered for it.
    bool Deliver(flhelper::BCommand command, uint32_t senderType) {
        command.AddParamUInt32(243, senderType);
        auto shared = std::make_shared<flhelper::BCommand>(command);
        std::vector<Registration> registrations;
        {
            std::lock_guard lock(m_mutex);
            registrations = m_registrations;
        }
        bool handled = false;
        for (const auto& registration : registrations) {
            if (registration.commandClass != command.GetCommandClass() ||
                registration.commandTypes.count(command.GetCommandType()) == 0)
                continue;
            if (const auto handler = registration.handler.handler.lock())
                handled = handler->HandleIpcCommand(shared) || handled;
        }
        return handled;
    }
    // The (destination, stored) of each audit-record answer (type 126) sent so far.
    std::vector<std::pair<uint32_t, uint8_t>> AuditAnswers() const {
        std::vector<std::pair<uint32_t, uint8_t>> answers;
        std::vector<std::pair<uint8_t, uint32_t>> destinations;
        {
            std::lock_guard lock(m_mutex);
            destinations = m_destinations;
        }
        const auto sent = Sent();
        for (size_t i = 0; i < sent.size() && i < destinations.size(); ++i) {
            if (sent[i].GetCommandType() == 126)
                answers.emplace_back(destinations[i].second, sent[i].GetParamUInt8(1).second);
        }
        return answers;
    }

private:
    struct Registration {
        uint8_t commandClass = 0;
        std::set<uint8_t> commandTypes;
        flinterprocessbase::PrioritizedHandler handler;
    };
    mutable std::mutex m_mutex;
    std::vector<Registration> m_registrations;
    std::vector<std::pair<uint8_t, uint32_t>> m_destinations;
    flstd::DirectSignal<void(uint32_t)> m_processConnected;
};

class TestUserSettings : public flshared::UserSettings {
public:
    using flshared::UserSettings::UserSettings;
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

class DesktopHooksTest : public DesktopApplicationFixture<AuditLogInterProcessGUI> {
protected:
    void SetUp() override {
        DesktopApplicationFixture::SetUp();
        flclientbase::SetGlobalCallbackHolder([this] { return network; });
    }
    void ResetProcessObjects() override {
        flmodellocator::ResetBackendRoot();
        flgui::CServerGUI::ResetForTests();
        flgui::GraphicsStatisticsOSX::ResetForTests();
        flapplication::FLStartStatistics::Release();
        flapplication::FLVersionChanged::Release();
        flshared::CMonitorInfo::ResetForTests();
        flguibackend::AccountPictureCache::Implementation::AccountPictureCache::SetCreator({});
        flmodellocator::WorkingProxyFactoryGUI::SetCreator({});
        flcreativesystem::SetCreativeBackendCreator({});
        flplatform::UserDefaults::ResetForTests();
    }

    // Client settings with the audit-log switch, installed as the process-wide settings.
    std::shared_ptr<flclientbase::ClientSettings> InstallClientSettings(bool writeAuditLog) {
        auto settings = std::make_shared<flclientbase::ClientSettings>(
            L"TestClientSettings", 0, flclientbase::ClientSettings::ConverterList{},
            flsettings::RegistryView::Default, nullptr, false);
        settings->SetValueByLogic(L"WriteAuditLog", SettingValue(writeAuditLog));
        flshared::SettingsHolder::Set(settings);
        return settings;
    }

    // A backend root over the process-wide settings, with or without an account.
    std::shared_ptr<flmodellocator::Detail::BackendRootMorva> MakeRoot(bool withAccount) {
        auto root = std::make_shared<flmodellocator::Detail::BackendRootMorva>();
        root->settings = flshared::SettingsHolder::Get();
        if (withAccount) {
            account = std::make_shared<RecordingAccount>();
            root->account = account;
        }
        return root;
    }

    static void Pump() {
        for (int i = 0; i < 3; ++i) flplatform::MainLoop::Main().RunPending();
    }

    static flhelper::BCommand AuditRecord() {
        flhelper::BCommand command(125, 1);
        const std::vector<uint8_t> guid(16, 0x5a);
        for (uint8_t id = 1; id <= 3; ++id) command.AddParam(id, guid.data(), guid.size());
        const uint8_t data[] = {1, 2, 3};
        command.AddParam(4, data, sizeof data);
        command.AddParamString(5, L"2024-03-05T10:20:30");
        command.AddParamUInt32(flhelper::BCommand::ParamCommandID, 41);
        return command;
    }

    std::shared_ptr<FakeSecureNetwork> network = std::make_shared<FakeSecureNetwork>();
    std::shared_ptr<RecordingAccount> account;
};

// A launch agent that reaches no service starts the helper once, then unloads its own launch agent through
// an argument vector and gives up.
TEST_F(DesktopHooksTest, AgentWithoutServiceStartsTheHelperThenUnloadsItsLaunchAgent) {
    std::vector<flplatform::CommandRunner::Invocation> started;
    flplatform::CommandRunner::SetHookForTests([&](const flplatform::CommandRunner::Invocation& invocation) {
        started.push_back(invocation);
        return flplatform::CommandRunner::Outcome{true, 0};
    });
    flplatform::UserDefaults::SetLaunchArguments({"/usr/bin/client", "-RunAsAgent", "YES"});
    MakeApp();
    ASSERT_TRUE(app->IsAgent());
    EXPECT_FALSE(app->ShouldShutDownSessionsFully());

    LogCapture capture(Home());
    EXPECT_FALSE(app->ConnectToService());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHelperStartedOnceBetweenTwoFailedConnections());

    ASSERT_EQ(started.size(), 1u);
    const std::vector<std::string>& argv = started[0].argv;
    ASSERT_EQ(argv.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(argv.begin(), argv.begin() + 4),
                ElementsAre("launchctl", "unload", "-S", "Aqua"));
    const std::string guiList = flhelper::HelperStringArguments::stringArguments().launchPListPathGUI();
    EXPECT_TRUE(argv[4].ends_with(guiList)) << argv[4];
    EXPECT_FALSE(started[0].wait);
    // The unload comes after the log line that names the owner.
    EXPECT_TRUE(capture.Contains(
        300, L"FLDesktopApplicationOSX::ConnectToService: IPC connection failed. Unloading GUI for UserId " +
                 std::to_wstring(flhelper::GetProcessOwnerUid())));
}

TEST_F(DesktopHooksTest, HostEditionAsksTheHelperForTheHostJobs) {
    flversion::SetEditionId(4);
    MakeApp();
    EXPECT_FALSE(app->ConnectToService());
    ASSERT_EQ(app->helperLaunches.size(), 1u);
    EXPECT_TRUE(app->helperLaunches[0].host);
    EXPECT_TRUE(app->helperLaunches[0].loadDaemon);
}

// With the main-thread dispatcher the authentication exists, so the provider writer is the one writer: a
// record from process type 4 reaches it and, with no signed-in account, is answered "not stored" to type 4.
// Records from other process types never reach the controller.
TEST_F(DesktopHooksTest, AuditLogTakesRecordsOfProcessFourThroughTheProviderWriter) {
    auto settings = InstallClientSettings(true);
    MakeApp();
    app->InitializeAuditLog();
    Pump();
    ASSERT_TRUE(app->m_auditLogActivation);
    ASSERT_TRUE(app->m_auditLogAuthentication);
    ASSERT_TRUE(app->m_auditLogController);
    EXPECT_TRUE(app->m_auditLogController->IsActive());

    // Started with the settings: the controller mirrors the session's client id.
    settings->SetValueByLogic(flclientbase::ClientSettingsKeys::ClientIdOfSession, SettingValue(int32_t{77}));
    Pump();
    EXPECT_EQ(app->m_auditLogController->ClientIdOfSessionProperty().Get(), 77);

    EXPECT_TRUE(ipc->Deliver(AuditRecord(), 3));
    Pump();
    EXPECT_TRUE(ipc->AuditAnswers().empty());

    EXPECT_TRUE(ipc->Deliver(AuditRecord(), 4));
    Pump();
    EXPECT_EQ(network->SentCount(), 0u);
    EXPECT_EQ(ipc->AuditAnswers(), (std::vector<std::pair<uint32_t, uint8_t>>{{4, 0}}));
}

TEST_F(DesktopHooksTest, AuditLogWithoutAnIpcObjectHasNoSourceAndStaysInactive) {
    InstallClientSettings(true);
    MakeApp();
    app->m_interProcess.reset();
    app->InitializeAuditLog();
    Pump();
    EXPECT_FALSE(app->m_auditLogActivation);
    ASSERT_TRUE(app->m_auditLogController);
    EXPECT_FALSE(app->m_auditLogController->IsActive());
}

TEST_F(DesktopHooksTest, AuditLogAccountIsRegisteredOnlyWithABackendRoot) {
    InstallClientSettings(true);
    MakeApp();
    app->InitializeAuditLog();
    Pump();

    auto root = MakeRoot(true);
    app->SetAuditLogAccount(nullptr);
    Pump();
    EXPECT_EQ(account->LoginStateConnects(), 0);

    app->SetAuditLogAccount(root);
    Pump();
    // The activation and the authentication each follow the account's login state.
    EXPECT_EQ(account->LoginStateConnects(), 2);
}

struct BackendRootCase {
    const char* name;
    uint64_t launchTime;
    bool withAccount;
};

class DesktopBackendRootTest : public DesktopHooksTest,
                               public ::testing::WithParamInterface<BackendRootCase> {};

TEST_P(DesktopBackendRootTest, BuildsPublishesAndFillsTheAccountServices) {
    const BackendRootCase& c = GetParam();
    InstallClientSettings(false);
    flapplication::LaunchTimestamp = c.launchTime;
    MakeApp();
    std::shared_ptr<flmodellocator::IBackendRoot> root = MakeRoot(c.withAccount);
    app->backendRootMaker = [&] { return root; };
    std::string versionText;
    std::shared_ptr<void> cacheSettings;
    flguibackend::AccountPictureCache::Implementation::AccountPictureCache::SetCreator(
        [&](std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<flaccount::IAccount>,
            std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCacheConfiguration>
                configuration,
            const std::string& text) {
            log.Add(std::string("AccountPictureCache:") +
                    (flmodellocator::GetBackendRoot() == root ? "published" : "unpublished") + ":" +
                    (configuration ? "configuration" : "none"));
            versionText = text;
            cacheSettings = settings;
            return std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache>();
        });

    EXPECT_EQ(app->InitializeBackendRoot(nullptr, nullptr, nullptr, nullptr, nullptr), root);
    EXPECT_EQ(app->m_backendRoot, root);
    EXPECT_EQ(flmodellocator::GetBackendRoot(), root);
    if (c.withAccount) {
        EXPECT_THAT(log.Entries(),
                    ElementsAre("CreateBackendRoot", "AccountPictureCache:published:configuration"));
        EXPECT_EQ(versionText, flstd::WideToUtf8(flversion::GetVersionWithEditionCode(Version)));
        EXPECT_EQ(cacheSettings, flshared::SettingsHolder::Get());
        EXPECT_TRUE(app->m_telemetryAccountObserver);
    } else {
        // The cache needs an account: its creator is not asked.
        EXPECT_THAT(log.Entries(), ElementsAre("CreateBackendRoot"));
        EXPECT_FALSE(app->m_telemetryAccountObserver);
    }
    EXPECT_EQ(static_cast<bool>(app->GetTimeToReadyStatistics()), c.launchTime != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopBackendRootTest,
                         ::testing::Values(BackendRootCase{"LaunchTimeAndAccount", 1'700'000'000'000'000,
                                                           true},
                                           BackendRootCase{"UnknownLaunchTime", 0, true},
                                           BackendRootCase{"NoAccount", 1'700'000'000'000'000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopHooksTest, NoBackendRootIsPublishedAsNoneAndNothingElseIsMade) {
    InstallClientSettings(false);
    MakeApp();
    flmodellocator::SetBackendRoot(MakeRoot(false));
    app->backendRootMaker = [] { return std::shared_ptr<flmodellocator::IBackendRoot>(); };
    EXPECT_FALSE(app->InitializeBackendRoot(nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(flmodellocator::GetBackendRoot());
    EXPECT_FALSE(app->GetAccountPictureCache());
    EXPECT_FALSE(app->GetTimeToReadyStatistics());
}

// The working-proxy factory that logs its own end and hands out a known proxy.
class LoggingWorkingProxyFactory : public flmodellocator::WorkingProxyFactoryGUI {
public:
    LoggingWorkingProxyFactory(CallLog& log, std::shared_ptr<void> proxy)
        : m_log(log), m_proxy(std::move(proxy)) {}
    ~LoggingWorkingProxyFactory() override { m_log.Add("WorkingProxyFactory released"); }
    std::shared_ptr<void> GetWorkingProxy() override { return m_proxy; }

private:
    CallLog& m_log;
    std::shared_ptr<void> m_proxy;
};

TEST_F(DesktopHooksTest, CreativeBackendNeedsTheSettingsAndGetsTheWorkingProxyAfterItsFactoryIsGone) {
    const auto proxy = std::make_shared<int>(1);
    flmodellocator::WorkingProxyFactoryGUI::SetCreator([&] {
        log.Add("WorkingProxyFactory created");
        return std::make_shared<LoggingWorkingProxyFactory>(log, proxy);
    });
    std::vector<std::shared_ptr<const void>> received;
    flcreativesystem::SetCreativeBackendCreator(
        [&](std::shared_ptr<flsettings::ISettings> settings,
            std::shared_ptr<flgui::SystemStateOSX> systemState, std::shared_ptr<void> workingProxy,
            std::shared_ptr<flaccount::IAccount> account, std::shared_ptr<void> further) {
            log.Add("CreateCreativeBackend");
            received = {settings, systemState, workingProxy, account, further};
            return std::shared_ptr<flcreativesystem::ICreativeBackend>();
        });
    MakeApp();
    const auto creativeAccount = std::make_shared<RecordingAccount>();
    const auto further = std::make_shared<int>(2);

    EXPECT_FALSE(app->CreateCreativeBackend(nullptr, creativeAccount, further));
    EXPECT_TRUE(log.Entries().empty());

    InstallClientSettings(false);
    app->CreateCreativeBackend(nullptr, creativeAccount, further);
    EXPECT_THAT(log.Entries(), ElementsAre("WorkingProxyFactory created", "WorkingProxyFactory released",
                                           "CreateCreativeBackend"));
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[0], flshared::SettingsHolder::Get());
    EXPECT_FALSE(received[1]);
    EXPECT_EQ(received[2], proxy);
    EXPECT_EQ(received[3], creativeAccount);
    EXPECT_EQ(received[4], further);
}

TEST_F(DesktopHooksTest, UIHandlersNeedTheFirstServiceOfTheBackendRoot) {
    InstallClientSettings(false);
    MakeApp();
    auto root = MakeRoot(true);
    app->m_backendRoot = root;
    try {
        app->CreateUIHandlers();
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "nn_checked nullable is null");
    }
    root->firstService = std::make_shared<int>(3);
    EXPECT_TRUE(app->CreateUIHandlers());
}

TEST_F(DesktopHooksTest, DisplayInformationSendsTheMonitorCount) {
    flshared::CMonitorInfo::GetInstance()->SetMonitors({{1920, 1080, 32, 96.0}, {1280, 1024, 32, 96.0}});
    const SharedIpcInHolder& shared = InstallSharedIpc();
    MakeApp();
    app->SendDisplayInformation();
    ASSERT_EQ(shared.Sent().size(), 1u);
    const flhelper::BCommand command = shared.Sent()[0];
    EXPECT_EQ(command.GetCommandClass(), 1);
    EXPECT_EQ(command.GetCommandType(), 23);
    EXPECT_EQ(SharedIpcInHolder::Destination(command), 1u);
    EXPECT_EQ(command.GetParamAsBuffer(1), (std::vector<uint8_t>{0x0C, 0x00, 0x00, 0x00}));
    EXPECT_EQ(command.GetParamAsBuffer(4), (std::vector<uint8_t>{0x02}));
    EXPECT_TRUE(ipc->Sent().empty());
}

// Without the user-interface IPC object of the shared layer in the holder no wake-up leaves.
TEST_F(DesktopHooksTest, WakeupsNeedTheUserInterfaceIpcObject) {
    MakeApp();
    app->SendDisplayInformation();
    app->AfterCoreStarted();
    EXPECT_TRUE(ipc->Sent().empty());
}

// In a customised edition the configuration is looked up (from the search paths) before the core-started
// wake-up; elsewhere the search paths are not asked for.
TEST_F(DesktopHooksTest, AfterCoreStartedLooksUpTheConfigurationOnlyInACustomisedEdition) {
    for (const uint32_t edition : {10u, 11u}) {
        SCOPED_TRACE(edition);
        flversion::SetEditionId(edition);
        log.Clear();
        const SharedIpcInHolder& shared = InstallSharedIpc();
        MakeApp("abcdefg");
        app->AfterCoreStarted();
        if (edition == 11u)
            EXPECT_THAT(log.Entries(), ElementsAre("GetCustomConfigurationPaths"));
        else
            EXPECT_TRUE(log.Entries().empty());
        EXPECT_THAT(Wakeups(), ElementsAre(std::make_pair(83u, uint8_t{0})));
        ASSERT_EQ(shared.Sent().size(), 1u);
        EXPECT_EQ(shared.Sent()[0].GetParamAsBuffer(1), (std::vector<uint8_t>{0x53, 0x00, 0x00, 0x00}));
    }
}

TEST_F(DesktopHooksTest, ConfigurationIdGivesItsSearchPaths) {
    MakeApp("abcdefg");
    const std::vector<std::wstring> expected = flcustomizable::CustomConfigurationPathsWithId(
        L"abcdefg", flapplication::CustomConfigurationWrapper::InstallationDataFolder(), false);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(app->GetCustomConfigurationPaths(), expected);
    EXPECT_TRUE(app->ShouldShutDownSessionsFully());
}

TEST_F(DesktopHooksTest, StartStatisticsFollowTheServiceConnection) {
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        MakeApp();
        app->SetConnectedToService(connected);
        app->InitializeStartStatistics();
        EXPECT_TRUE(flgui::GraphicsStatisticsOSX::GetInstance());
        EXPECT_EQ(flapplication::FLStartStatistics::IsInitialized(), !connected);
        EXPECT_EQ(flapplication::FLVersionChanged::IsInitialized(), !connected);

        // Release mirrors it: a connected process leaves the start statistics it did not make.
        flapplication::FLStartStatistics::Init();
        flapplication::FLVersionChanged::Init();
        app->ReleaseStatistics();
        EXPECT_FALSE(flgui::GraphicsStatisticsOSX::GetInstance());
        EXPECT_EQ(flapplication::FLStartStatistics::IsInitialized(), connected);
        EXPECT_EQ(flapplication::FLVersionChanged::IsInitialized(), connected);
        flapplication::FLStartStatistics::Release();
        flapplication::FLVersionChanged::Release();
    }
}

class DesktopServerHandlerTest : public DesktopHooksTest {
protected:
    void SetUp() override {
        DesktopHooksTest::SetUp();
        machine =
            std::make_shared<flhelper::Settings>(L"MachineForTest", 0, flhelper::Settings::ConverterList{},
                                                 flsettings::RegistryView::Default, nullptr, false);
        machine->RegisterProperty(Names::OwnSRPIdentifier, SettingValue(std::wstring()),
                                  Names::OwnSRPIdentifierFlags);
        auto machineCopy = machine;
        settings = std::make_shared<TestUserSettings>(
            L"UserSettings",
            [machineCopy] { return std::static_pointer_cast<flsettings::ISettings>(machineCopy); }, nullptr);
        settings->SetPasswordGenerator([this](int32_t) {
            ++generated;
            return std::wstring(L"fresh");
        });
        settings->SetWakeupSender([](uint32_t, uint64_t) {});
        flshared::SettingsHolder::Set(settings);
        MakeApp();
        flgui::CServerGUI::SetInstance(flgui::CServerGUI::Create(settings));
    }
    void TearDown() override {
        flgui::CServerGUI::ResetForTests();
        flshared::SettingsHolder::ResetForTests();
        settings.reset();
        machine.reset();
        DesktopHooksTest::TearDown();
    }
    void Write(const std::wstring& name, const SettingValue& value) {
        settings->SetValue(name, value, 0, flsettings::PropertyChangedBy::User);
    }

    std::shared_ptr<flhelper::Settings> machine;
    std::shared_ptr<TestUserSettings> settings;
    int generated = 0;
};

struct ServerHandlerCase {
    const char* name;
    uint32_t edition;
    int32_t strength;
    // The strength afterwards, and whether the session-password step ran.
    int32_t expectedStrength;
    bool passwordStep;
};

class DesktopServerHandlerCases : public DesktopServerHandlerTest,
                                  public ::testing::WithParamInterface<ServerHandlerCase> {};

TEST_P(DesktopServerHandlerCases, HostEditionDefaultsTheStrengthOtherwiseEnsuresThePassword) {
    const ServerHandlerCase& c = GetParam();
    flversion::SetEditionId(c.edition);
    Write(Names::Security_PasswordStrength, SettingValue(c.strength));
    Write(Names::DynamicPasswordText, SettingValue(std::wstring(L"shown")));
    app->StartServerHandler();
    EXPECT_EQ(settings->GetInt(Names::Security_PasswordStrength), c.expectedStrength);
    EXPECT_EQ(settings->GetDynamicPassword().IsComplete(), c.passwordStep);
    // The step runs without clearing: the password the user sees stays.
    EXPECT_EQ(settings->GetString(Names::DynamicPasswordText), L"shown");
    EXPECT_EQ(generated, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopServerHandlerCases,
                         ::testing::Values(ServerHandlerCase{"MeetingEditionStrengthZero", 10, 0, 0, true},
                                           ServerHandlerCase{"MeetingEditionStrengthOne", 10, 1, 1, true},
                                           ServerHandlerCase{"HostEditionStrengthZero", 4, 0, 3, false},
                                           ServerHandlerCase{"HostEditionStrengthTwo", 4, 2, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopServerHandlerTest, WithoutAServerHandlerNothingHappens) {
    flgui::CServerGUI::ResetForTests();
    Write(Names::Security_PasswordStrength, SettingValue(int32_t{1}));
    app->StartServerHandler();
    EXPECT_FALSE(settings->GetDynamicPassword().IsComplete());
}

}  // namespace
}  // namespace fltest
