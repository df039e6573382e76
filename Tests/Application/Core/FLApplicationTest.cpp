#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Application/Core/FLApplication.h"
#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"
#include "Application/MessageBoxes/FakeMessageBox.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/MessageLayer/CMessageLayer.h"
#include "Application/Statistics/ApplicationStartStatistics.h"
#include "Application/Translation/TranslateString.h"
#include "CallLog.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/IIOService.h"
#include "Core/Helper/AsyncWrapper/RecurringTimerFactory.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Statistics/ProcessStartTime.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Shared/GuiLanguage.h"
#include "Core/InterProcess/Shared/SharedIpcInHolder.h"
#include "Core/Settings/AccessControl/AccessControlsData.h"
#include "Core/Settings/AccessControl/ReadAccessControls.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/UserSettings/GlobalUserSettings.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "CoreFakes.h"
#include "Platform/Localization/StringTable.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "TestApplication.h"

namespace fltest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const flversion::BuildVersion Version = flversion::BuildVersion(15, 7, 3, L"", "");

class FLApplicationTest : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flgui::CMessageLayer::ResetForTests();
        flversion::SetEditionId(10);
        flplatform::StringTable::SetEntryForTests("IDS_OK", "Okay");
        flplatform::StringTable::SetEntryForTests("IDS_LNG", "de");
        fakes = std::make_unique<CoreStandInFakes>(log);
        app = std::make_unique<TestApplication>(log, Version);
    }
    void TearDown() override {
        app.reset();
        sharedIpc.reset();
        fakes.reset();
        flgui::MessageBoxHandlerHolder::Set(nullptr);
        flmodellocator::ResetBackendRoot();
        flgui::CMessageLayer::ResetForTests();
        CoreRuntime::TearDown();
    }

    // Settings of our own in the process-wide holder (and the backend root), with the properties the
    // steps read; the client is online as 5 so the message layer may ask the master.
    std::shared_ptr<flhelper::Settings> InstallSettings() {
        namespace PropertyFlag = flsettings::PropertyFlag;
        using flsettings::SettingValue;
        settings = std::make_shared<flhelper::Settings>(L"CoreAppTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        const auto boolean = [&](const wchar_t* name) {
            settings->RegisterProperty(name, SettingValue(false), PropertyFlag::KindBool);
        };
        const auto integer = [&](const wchar_t* name) {
            settings->RegisterProperty(name, SettingValue(int32_t{0}), PropertyFlag::KindInt32);
        };
        for (const wchar_t* name : {L"ActivateReintegratedMode", L"Always_Online", L"Security_Adminrights",
                                    L"AccessControl\\AC_Pres_Autostart", L"MultiUserSupportActivated",
                                    L"ChatToThisMachine", L"Is_Logged_In"}) {
            boolean(name);
        }
        for (const wchar_t* name : {L"Security_PasswordStrength", L"PreferredMode", L"ClientTabs",
                                    L"ClientIdOfSession", L"ClientIC"}) {
            integer(name);
        }
        for (const wchar_t* name : {L"Blacklist", L"Whitelist", L"WhitelistBuddy", L"BlacklistBuddy"}) {
            settings->RegisterProperty(name, SettingValue(std::vector<std::wstring>()),
                                       PropertyFlag::KindString | PropertyFlag::KindVector);
        }
        settings->RegisterProperty(L"Username", SettingValue(std::wstring()), PropertyFlag::KindString);
        settings->RegisterProperty(L"Version", SettingValue(std::wstring(L"15.7.3")),
                                   PropertyFlag::KindString);
        settings->RegisterProperty(L"OptionsPasswordHash", SettingValue(flstd::ByteArrayTuple()),
                                   PropertyFlag::KindByteArray);
        flsettings::WriteSettingInt(settings, L"ClientIdOfSession", 5);
        flsettings::SetSettingValueBool(settings, L"Is_Logged_In", true);
        flshared::SettingsHolder::Set(settings);
        app->backendRoot->settings = settings;
        return settings;
    }

    // The IPC object as Initialize would have made it.
    void InstallInterProcess() {
        app->m_interProcess = fakes->ipc;
        flinterprocessbase::InterProcessHolder::Set(fakes->ipc);
    }

    // The user-interface IPC object of the shared layer in the holder, in place of the recording one (the
    // application keeps that): only it sends wake-up commands and starts the in-process connection.
    SharedIpcInHolder& InstallSharedIpc() {
        sharedIpc.reset();
        sharedIpc = std::make_unique<SharedIpcInHolder>(Version);
        return *sharedIpc;
    }

    // The ids of the wake-up commands sent so far.
    std::vector<uint32_t> WakeupIds() const { return sharedIpc->WakeupIds(); }
    const flhelper::BCommand* Wakeup(uint32_t id) const {
        for (const auto& command : sent) {
            if (command.GetCommandType() == 23 && command.GetParamUInt32(1).second == id) return &command;
        }
        return nullptr;
    }
    // The message ids the message layer asked the master for.
    std::vector<uint32_t> MessageRequests() const {
        std::vector<uint32_t> ids;
        for (const auto& command : fakes->ipc->Sent()) {
            if (command.GetCommandType() == flgui::CMessageLayer::RequestCommandType &&
                command.GetCommandClass() == flgui::CMessageLayer::RequestCommandClass) {
                ids.push_back(command.GetParamUInt32(1).second);
            }
        }
        return ids;
    }

    CallLog log;
    std::unique_ptr<CoreStandInFakes> fakes;
    std::unique_ptr<SharedIpcInHolder> sharedIpc;
    std::unique_ptr<TestApplication> app;
    std::shared_ptr<flhelper::Settings> settings;
    std::vector<flhelper::BCommand> sent;
};

TEST_F(FLApplicationTest, InitializeRunsItsStepsInOrderAndSucceeds) {
    ASSERT_TRUE(app->Initialize());

    const std::vector<std::string> steps = {"hook:InitializePlatform",
                                            "hook:InitializeMainThreadCall",
                                            "hook:InitializeSettingsObserver",
                                            "hook:CanInitialize",
                                            "InterProcessGUI::Create:2:15.7.3",
                                            "hub.SetDecisionDataValue",
                                            "hook:CreateInstantSupportObserver:hub",
                                            "hook:SetInstantSupportIpc:ipc",
                                            "hook:CreateChatConnector",
                                            "LocalDevice",
                                            "hook:InitializeAuditLog",
                                            "SetVoIPInfraAdapter",
                                            "hub.RegisterFeature:0"};
    EXPECT_EQ(log.Only(steps), steps);
    EXPECT_NE(GetProcessStartTime(), 0u);
    // The settings are the program's user settings named with the version text, in both holders.
    const auto userSettings = flshared::GetUserSettings();
    ASSERT_NE(userSettings, nullptr);
    EXPECT_EQ(flshared::SettingsHolder::Get(), std::static_pointer_cast<flsettings::ISettings>(userSettings));
    EXPECT_EQ(flinterprocessbase::InterProcessHolder::Get(), fakes->ipc);
    EXPECT_NE(app->m_configurationHubData, nullptr);
    EXPECT_NE(app->m_localDevice, nullptr);
    // The feature configuration adapter came last and registered with the IPC object's hub (above).
    EXPECT_NE(app->m_featureConfigurationAdapter, nullptr);

    app->ShutDown();
}

TEST_F(FLApplicationTest, CanInitializeFalseStopsBeforeTheIpcObjectAndShutDownStillCompletes) {
    app->canInitialize = false;

    EXPECT_FALSE(app->Initialize());
    EXPECT_FALSE(log.Contains("InterProcessGUI::Create:2:15.7.3"));
    EXPECT_EQ(flinterprocessbase::InterProcessHolder::Get(), nullptr);

    app->ShutDown();
    EXPECT_TRUE(log.Contains("hook:OnShutDownFinished"));
    EXPECT_FALSE(log.Contains("ipc.FlushQueuedCommands:false"));
    EXPECT_EQ(flshared::SettingsHolder::Get(), nullptr);
}

TEST_F(FLApplicationTest, FailingIpcCreationIsLoggedAndFailsInitialize) {
    struct Case {
        bool throwOnCreate;
        bool logged;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.throwOnCreate);
        fakes->throwOnCreate = c.throwOnCreate;
        fakes->ipcCreated = false;
        LogCapture capture(Home());
        EXPECT_FALSE(app->Initialize());
        EXPECT_EQ(capture.Contains(300, L"Caught exception while creating InterProcessGUI."), c.logged);
        EXPECT_FALSE(log.Contains("LocalDevice"));
        app->ShutDown();
        app = std::make_unique<TestApplication>(log, Version);
    }
}

// The program links no fakes: without an IPC channel it cannot start, and without a network core the
// network start fails visibly.
TEST_F(FLApplicationTest, WithoutInstalledStandInsInitializeAndTheNetworkStartFail) {
    fakes.reset();
    app = std::make_unique<TestApplication>(log, Version);
    LogCapture capture(Home());

    EXPECT_FALSE(app->Initialize());
    EXPECT_FALSE(app->Start());
    EXPECT_TRUE(capture.Contains(400, L"FLApplication::StartNetwork: StartupCorvane failed"));

    app->ShutDown();
    fakes = std::make_unique<CoreStandInFakes>(log);
}

TEST_F(FLApplicationTest, InitializeGlobalsCallsItsStepsInOrder) {
    InstallSettings();
    InstallInterProcess();
    app->secondaryConfigurationId = L"second";
    log.Clear();

    app->InitializeGlobals({}, {});

    EXPECT_THAT(
        log.Entries(),
        ElementsAre("hook:InitializeAuditLog", "hook:CreateTemporaryPasswordManager", "hook:CreateReservedA",
                    "hook:CreateReservedB", "hook:CreateSessionHistory",
                    "AbstractConnectionFactoryLegacy:1977:1:0,2", "CMeetingScheduler::Create",
                    "hook:GetFrontendDispatcher", "hook:CreateWindowBlacklist",
                    "hook:CreateSessionInvitations", "hook:CreatePartnerlistPersistenceFactory",
                    "hook:InitializeBackendRoot", "hook:CreateCreativeBackend", "hook:SetAuditLogAccount",
                    "ConnectionFactory::SetBackendRoot", "hook:CreateReservedC",
                    "CMeetingScheduler::SetAccount", "MeetingLoginStateHandler",
                    "ConnectionFactory::SetMeetingLoginStateHandler", "hook:CreateReservedD",
                    "hook:CreateReservedE", "hook:InitializeNotificationHandler", "GlobalPhoneTable",
                    "hook:CreateSessionFactories", "SendInfoConnectors", "MeetingSessionFeatureFactoryServer",
                    "MeetingSessionFeatureFactoryClient", "MeetingSessionFeatureFactoryServer::Initialize",
                    "MeetingSessionFeatureFactoryClient::Initialize", "MeetingIncomingSessionFactory",
                    "MeetingOutgoingSessionFactory", "AbstractSessionFactory::RegisterIncoming",
                    "AbstractSessionFactory::RegisterOutgoing", "hook:CreatePasswordProviderFactory",
                    "hook:CreateUserConfirmation", "LoginFactory:second", "hook:CreateUIHandlers",
                    "AppSessionManager::Initialize:1977", "AppSessionManager::SetAccount",
                    "NameCacheGUI::CreateGlobal", "hook:CreateServerHandler", "CreateVoIPCentral",
                    "hook:CreateVoIPInfraAdapter", "SetVoIPInfraAdapter"));

    // The session manager's eleven inputs, in order (the 16-bit value is in the log line).
    ASSERT_NE(fakes->sessionManager, nullptr);
    const auto& inputs = fakes->sessionManager->inputs;
    ASSERT_EQ(inputs.size(), 10u);
    EXPECT_EQ(inputs[0], settings);
    EXPECT_EQ(inputs[1], app->GetConnectionFactory());
    EXPECT_NE(inputs[2], nullptr);
    EXPECT_EQ(inputs[3], nullptr);
    EXPECT_EQ(inputs[4], fakes->loginFactory);
    EXPECT_EQ(inputs[5], nullptr);
    EXPECT_EQ(inputs[6], nullptr);
    EXPECT_NE(inputs[7], nullptr);
    EXPECT_EQ(inputs[8], fakes->ipc);
    EXPECT_EQ(inputs[9], app->creativeBackend);
    // The message-box handler exists and was given the root.
    const auto handler = flgui::MessageBoxHandlerHolder::Get();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetBackendRoot(), app->backendRoot);
    EXPECT_EQ(app->GetCreativeBackend(), app->creativeBackend);
}

TEST_F(FLApplicationTest, ReintegratedModeChoosesTheConnectionValues) {
    struct Case {
        bool reintegrated;
        const char* connectionFactory;
        const char* sessionManager;
    };
    for (const Case c :
         {Case{true, "AbstractConnectionFactoryLegacy:64:2:1,2", "AppSessionManager::Initialize:64"},
          Case{false, "AbstractConnectionFactoryLegacy:1977:1:0,2", "AppSessionManager::Initialize:1977"}}) {
        SCOPED_TRACE(c.reintegrated);
        app = std::make_unique<TestApplication>(log, Version);
        InstallSettings();
        InstallInterProcess();
        flsettings::SetSettingValueBool(settings, L"ActivateReintegratedMode", c.reintegrated);
        log.Clear();
        app->InitializeGlobals({}, {});
        EXPECT_TRUE(log.Contains(c.connectionFactory));
        EXPECT_TRUE(log.Contains(c.sessionManager));
    }
}

TEST_F(FLApplicationTest, InitializeGlobalsWithoutSettingsSkipsTheLoginFactoryAndGoesOn) {
    InstallSettings();
    InstallInterProcess();
    flshared::SettingsHolder::Reset();
    LogCapture capture(Home());

    app->InitializeGlobals({}, {});

    EXPECT_TRUE(capture.Contains(300, L"FLApplication::InitializeGlobals settings is nullptr"));
    for (const char* skipped : {"hook:CreatePasswordProviderFactory", "hook:CreateUserConfirmation",
                                "hook:CreateUIHandlers", "AppSessionManager::Initialize:1977"}) {
        EXPECT_FALSE(log.Contains(skipped)) << skipped;
    }
    EXPECT_EQ(fakes->loginFactory, nullptr);
    for (const char* after : {"AppSessionManager::SetAccount", "NameCacheGUI::CreateGlobal",
                              "hook:CreateServerHandler", "CreateVoIPCentral", "SetVoIPInfraAdapter"}) {
        EXPECT_TRUE(log.Contains(after)) << after;
    }
}

TEST_F(FLApplicationTest, SchedulerNoticeShowsOneBoxWithTheTranslatedOkButton) {
    InstallSettings();
    InstallInterProcess();
    FakeMessageBoxCreator boxes;
    app->InitializeGlobals({}, {});
    ASSERT_NE(fakes->scheduler, nullptr);

    fakes->scheduler->notificationCallback(L"Meeting", L"The meeting starts soon");

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const auto box = boxes.Last();
    EXPECT_EQ(box->title, L"Meeting");
    EXPECT_EQ(box->message, L"The meeting starts soon");
    ASSERT_EQ(box->buttons.size(), 1u);
    EXPECT_EQ(box->buttons.begin()->second.text, L"Okay");
}

TEST_F(FLApplicationTest, SessionEndCodesAskForMasterMessagesUnlessNormal) {
    InstallSettings();
    InstallInterProcess();
    app->InitializeGlobals({}, {});
    ASSERT_TRUE(fakes->incomingErrorCallback);
    ASSERT_TRUE(fakes->outgoingErrorCallback);

    fakes->incomingErrorCallback(0);
    fakes->outgoingErrorCallback(10802);
    EXPECT_TRUE(MessageRequests().empty());

    fakes->incomingErrorCallback(1);
    EXPECT_THAT(MessageRequests(), ElementsAre(6u, 14u));
}

TEST_F(FLApplicationTest, MessageLayerOperationsReachTheMessageLayer) {
    InstallSettings();
    InstallInterProcess();
    app->InitializeGlobals({}, {});
    const auto& backend = *app->creativeBackend;
    ASSERT_TRUE(backend.acquireMessageOperation);
    ASSERT_TRUE(backend.registerForMessageOperation);
    ASSERT_TRUE(backend.getMessageTextOperation);

    backend.acquireMessageOperation(41, true);
    EXPECT_THAT(MessageRequests(), ElementsAre(41u));
    const auto connection = backend.registerForMessageOperation([](int32_t) {}, 42, true);
    EXPECT_THAT(MessageRequests(), ElementsAre(41u, 42u));
    EXPECT_EQ(backend.getMessageTextOperation(43), flgui::CMessageLayer::GetMessageText(43));
}

TEST_F(FLApplicationTest, StartBringsTheNetworkUpAndJoinsTheIpcObject) {
    InstallSettings();
    InstallInterProcess();
    SharedIpcInHolder& shared = InstallSharedIpc();
    // Nothing answers on the server's side: the start gives up after the limit.
    shared.object->SetIntraStartLimitForTests(boost::posix_time::milliseconds(50));
    app->customConfigurationId = L"custom";
    fakes->networkControl->expectedExtension = app->startupExtension;
    LogCapture capture(Home());

    ASSERT_TRUE(app->Start());

    const std::string language = flstd::WideToUtf8(flshared::GetGuiLanguage());
    EXPECT_THAT(log.Entries(),
                ElementsAre("CreateNetworkFactory", "NetworkFactory::GetProductFactory",
                            "NetworkFactory released", "ProductFactory::GetNetwork",
                            "InitializeGlobalPointers:2:custom:configuration:factory:none:product",
                            "hook:OnNetworkCreated", "hook:GetStartupExtension",
                            "NetworkControl::StartupCorvane:" + language + ":extension:custom",
                            "NetworkControl::GetIntraProcessEndpoint", "hook:StartServerConnection",
                            "hook:StartServerHandler", "hook:InitializeMessageLayer"));
    // The holder's object joined a connector to the network control's server before the start went on.
    EXPECT_EQ(fakes->networkControl->server->GetConnectors().size(), 1u);
    EXPECT_TRUE(capture.Contains(L"Starting intra process connection"));
    EXPECT_TRUE(capture.Contains(400, L"StartIntraCommunication: initialisation did not complete"));
}

// A holder's object of another kind cannot start the in-process connection: logged, and the start goes on.
TEST_F(FLApplicationTest, StartWithoutTheUserInterfaceIpcObjectLogsAndGoesOn) {
    InstallSettings();
    InstallInterProcess();
    LogCapture capture(Home());

    ASSERT_TRUE(app->Start());

    EXPECT_TRUE(capture.Contains(
        300,
        L"FLApplication::StartNetwork: no user-interface IPC object, in-process connection not started"));
    EXPECT_TRUE(fakes->networkControl->server->GetConnectors().empty());
    EXPECT_TRUE(log.Contains("hook:InitializeMessageLayer"));
}

TEST_F(FLApplicationTest, FailedNetworkStartEndsStart) {
    struct Case {
        const char* name;
        bool networkFactory;
        bool startup;
    };
    for (const Case c :
         {Case{"StartupCorvane fails", true, false}, Case{"no network factory", false, true}}) {
        SCOPED_TRACE(c.name);
        InstallSharedIpc();
        fakes->networkFactoryAvailable = c.networkFactory;
        fakes->networkControl->startupResult = c.startup;
        log.Clear();
        LogCapture capture(Home());

        EXPECT_FALSE(app->Start());

        EXPECT_TRUE(capture.Contains(400, L"FLApplication::StartNetwork: StartupCorvane failed"));
        EXPECT_FALSE(capture.Contains(L"Starting intra process connection"));
        EXPECT_TRUE(fakes->networkControl->server->GetConnectors().empty());
        for (const char* later :
             {"hook:StartServerConnection", "hook:StartServerHandler", "hook:InitializeMessageLayer"}) {
            EXPECT_FALSE(log.Contains(later)) << later;
        }
    }
}

TEST_F(FLApplicationTest, ConnectedToServiceSkipsTheNetworkAndUsesTheSharedSecureNetwork) {
    InstallSettings();
    InstallInterProcess();
    app->SetConnectedToService(true);
    LogCapture capture(Home());

    ASSERT_TRUE(app->Start());
    app->InitializeStatistics(true);

    EXPECT_FALSE(log.Contains("CreateNetworkFactory"));
    EXPECT_FALSE(log.Contains("MakeSecureNetwork"));
    EXPECT_TRUE(capture.Contains(L"InterProcessBase::SecureNetwork created"));
    EXPECT_TRUE(log.Contains("hook:InitializeMessageLayer"));
    EXPECT_FALSE(capture.Contains(L"client statistics not set up"));
    app->ShutDown();
}

TEST_F(FLApplicationTest, StatisticsAreSetUpWithTheConfigurationHub) {
    InstallSettings();
    InstallInterProcess();

    app->InitializeStatistics(false);

    // The statistics configuration registered its feature with the IPC object's hub, so events can flow.
    const auto entries = log.Entries();
    const auto makeSecureNetwork = log.Index("MakeSecureNetwork");
    ASSERT_GE(makeSecureNetwork, 0);
    EXPECT_TRUE(std::any_of(entries.begin() + makeSecureNetwork, entries.end(), [](const std::string& entry) {
        return entry.rfind("hub.RegisterFeature:", 0) == 0;
    }));
    const std::vector<std::string> steps = {"ipc.SubscribeToRouterClock", "hook:InitializeStartStatistics",
                                            "hook:SendDisplayInformation",
                                            "hook:CreateApplicationStartStatistics"};
    EXPECT_EQ(log.Only(steps), steps);
    EXPECT_NE(app->m_statisticsSettingsListener, nullptr);
    EXPECT_EQ(flapplication::FLApplication::StatisticsProcessType, 'G');
    app->ShutDown();
}

TEST_F(FLApplicationTest, ClientInformationIsSentInItsOrderWithItsValueKinds) {
    InstallSettings();
    InstallInterProcess();
    flsettings::SetSettingValueBool(settings, L"ChatToThisMachine", true);
    flsettings::SetSettingValueStringVector(settings, L"WhitelistBuddy", {L"buddy"});
    const std::string hashText = "secret-hash";
    flsettings::SetSettingValueByteArray(
        settings, L"OptionsPasswordHash",
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(hashText.data()), hashText.size()));

    InstallSharedIpc();

    app->SendClientInformation();
    sent = sharedIpc->Sent();

    EXPECT_THAT(WakeupIds(),
                ElementsAreArray({2u,  3u,  4u,  5u,   7u,  8u,  9u,  10u, 19u, 22u, 25u,  26u,  85u,
                                  23u, 11u, 30u, 114u, 73u, 79u, 87u, 96u, 97u, 89u, 119u, 130u, 129u}));
    EXPECT_TRUE(log.Contains("hook:SendDisplayInformation"));
    // Value kinds: 64-bit in 3, integers in 4, wide texts in 5, bytes in 6.
    for (uint32_t id : {2u, 3u, 4u, 5u, 10u, 22u, 96u}) EXPECT_EQ(Wakeup(id)->GetParamLength(3), 8u) << id;
    for (uint32_t id : {19u, 25u, 26u, 85u, 23u, 11u, 30u, 114u, 73u, 79u, 87u, 97u, 89u, 119u}) {
        EXPECT_EQ(Wakeup(id)->GetParamLength(4), 1u) << id;
    }
    for (uint32_t id : {7u, 8u, 9u}) EXPECT_GT(Wakeup(id)->GetParamLength(5), 0u) << id;
    for (uint32_t id : {130u, 129u}) EXPECT_GT(Wakeup(id)->GetParamLength(6), 0u) << id;
    EXPECT_EQ(Wakeup(2)->GetParamUInt64(3).second, 15u);
    EXPECT_EQ(Wakeup(3)->GetParamUInt64(3).second, 7u);
    EXPECT_EQ(Wakeup(4)->GetParamUInt64(3).second, 3u);
    EXPECT_EQ(Wakeup(5)->GetParamUInt64(3).second, 10u);
    EXPECT_EQ(Wakeup(7)->GetParamString(5).second, L"de");
    EXPECT_EQ(Wakeup(79)->GetParamUInt8(4).second, 1u);
    EXPECT_EQ(Wakeup(97)->GetParamUInt8(4).second, 0u);
    EXPECT_EQ(Wakeup(89)->GetParamUInt8(4).second, 0u);
    EXPECT_EQ(Wakeup(85)->GetParamUInt8(4).second, 1u);
    EXPECT_EQ(Wakeup(25)->GetParamUInt8(4).second, 0u);
    EXPECT_EQ(Wakeup(87)->GetParamUInt8(4).second, 1u);
    // The access controls of both sides, read with side 0 and side 1.
    EXPECT_EQ(Wakeup(130)->GetParam(6), AccessControlsData::ToBCommand(ReadAccessControls(*settings, 0)));
    EXPECT_EQ(Wakeup(129)->GetParam(6), AccessControlsData::ToBCommand(ReadAccessControls(*settings, 1)));
    // The hash itself never leaves the process.
    const std::string hash = "secret-hash";
    for (const auto& command : sent) {
        for (uint8_t param : command.GetParamIds()) {
            const auto bytes = command.GetParamAsBuffer(param);
            EXPECT_EQ(std::search(bytes.begin(), bytes.end(), hash.begin(), hash.end()), bytes.end());
        }
    }
}

TEST_F(FLApplicationTest, BlacklistBuddyAloneAlsoCountsAndChatOffSetsId89) {
    InstallSettings();
    InstallInterProcess();
    flsettings::SetSettingValueStringVector(settings, L"BlacklistBuddy", {L"someone"});
    InstallSharedIpc();

    app->SendClientInformation();
    sent = sharedIpc->Sent();

    EXPECT_EQ(Wakeup(85)->GetParamUInt8(4).second, 1u);
    EXPECT_EQ(Wakeup(89)->GetParamUInt8(4).second, 1u);
    EXPECT_EQ(Wakeup(87)->GetParamUInt8(4).second, 0u);
}

TEST_F(FLApplicationTest, ClientInformationWithoutSettingsSendsTheVersionOnly) {
    InstallInterProcess();
    InstallSharedIpc();

    app->SendClientInformation();

    EXPECT_THAT(WakeupIds(), ElementsAre(2u, 3u, 4u));
    EXPECT_FALSE(log.Contains("hook:SendDisplayInformation"));
}

// Wake-ups leave only through the user-interface IPC object; the display information still follows.
TEST_F(FLApplicationTest, ClientInformationWithoutTheUserInterfaceIpcObjectSendsNothing) {
    InstallSettings();
    InstallInterProcess();

    app->SendClientInformation();

    EXPECT_TRUE(fakes->ipc->Sent().empty());
    EXPECT_TRUE(log.Contains("hook:SendDisplayInformation"));
}

TEST_F(FLApplicationTest, ShutDownReleasesInItsOrder) {
    flmodellocator::SetBackendRoot(app->backendRoot);
    ASSERT_TRUE(app->Initialize());
    ASSERT_TRUE(app->Start());
    app->InitializeStatistics(false);
    const std::weak_ptr<flasyncwrapper::RecurringTimerFactory> timerFactory =
        flasyncwrapper::RecurringTimerFactory::GetInstance();
    app->shutDownSessionsFully = false;
    // A start report still waiting for the statistics configuration.
    flapplication::ApplicationStartStatistics::Init(nullptr);
    ASSERT_TRUE(flapplication::ApplicationStartStatistics::GetInstance());
    log.Clear();

    app->ShutDown();

    const std::vector<std::string> order = {"hook:OnShutDownStarting",
                                            "hook:ShutDownAccountPictures",
                                            "hook:ShutdownHookA",
                                            "hook:StopServerConnection",
                                            "hook:ShouldShutDownSessionsFully",
                                            "AppSessionManager::ShutDown:false",
                                            "hook:ReleaseStatistics",
                                            "ipc.FlushQueuedCommands:false",
                                            "hook:ShutdownHookB",
                                            "DestroyVoIPCentral",
                                            "hook:ReleaseServerHandler",
                                            "hook:ShutDownBackendRoot",
                                            "hook:ShutdownHookC",
                                            "hook:ShutdownInterProcess",
                                            "hook:ShutdownHookD",
                                            "hook:ShutdownHookE",
                                            "hook:ShutDownMessageLayer",
                                            "NetworkControl::ShutdownCorvane",
                                            "ReleaseGlobalPointers",
                                            "hook:ReleaseSessionHistory",
                                            "hook:ShutdownHookF",
                                            "hook:ShutdownHookG",
                                            "hook:ShutdownHookI",
                                            "hook:ShutdownHookK",
                                            "hook:OnShutDownFinished"};
    EXPECT_EQ(log.Only(order), order);
    EXPECT_EQ(app->backendRoot->shutDownCalls, 1);
    EXPECT_EQ(flmeetingsession::CMeetingScheduler::GetInstance(), nullptr);
    EXPECT_EQ(flapplication::ApplicationStartStatistics::GetInstance(), nullptr);
    EXPECT_EQ(flmodellocator::GetBackendRoot(), nullptr);
    EXPECT_EQ(flgui::MessageBoxHandlerHolder::Get(), nullptr);
    EXPECT_EQ(flinterprocessbase::InterProcessHolder::Get(), nullptr);
    EXPECT_EQ(flshared::SettingsHolder::Get(), nullptr);
    EXPECT_EQ(flshared::MainThreadCall::GetInstance(), nullptr);
    EXPECT_TRUE(timerFactory.expired());
    EXPECT_EQ(app->GetSessionManager(), nullptr);
    EXPECT_EQ(app->GetConnectionFactory(), nullptr);
}

TEST_F(FLApplicationTest, NoIoHandlerRunsOnReleasedSettings) {
    ASSERT_TRUE(app->Initialize());
    std::atomic<int> ran{0};
    std::atomic<int> ranWithoutSettings{0};
    const auto ioService = flasyncwrapper::CreateIOServiceRef();
    for (int i = 0; i < 100; ++i) {
        ioService->Post([&] {
            ++ran;
            if (!flshared::SettingsHolder::Get()) ++ranWithoutSettings;
        });
    }

    app->ShutDown();

    EXPECT_EQ(ranWithoutSettings, 0);
}

}  // namespace
}  // namespace fltest
