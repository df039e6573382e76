#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Application/AccountPictures/RecordingAccountPictureCache.h"
#include "Application/Core/CallLog.h"
#include "Application/Core/CoreFakes.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/History/SessionHistoryManagerInstance.h"
#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Backend/CreativeSystem/FakeCreativeBackend.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Backend/ModelLocator/FakeBackendRoot.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Session/MeetingSession/CMeetingScheduler.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "DependenciesFakes.h"
#include "Support/CoreRuntime.h"

namespace fltest {
namespace {

using flapplication::FLDependenciesCommonCoreBriskel;

// Expects the call to throw the not-null wrapper's logic error.
void ExpectNotNullError(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "nn_checked nullable is null");
    }
}

class FLDependenciesCommonCoreBriskelTest : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ResetSessionHistoryManagerForTests();
        flmeetingsession::CMeetingScheduler::ResetInstance();

        app = std::make_shared<ContainerTestApplication>(log);
        app->frontendDispatcher = dispatcher;
        app->m_connectionFactory = connectionFactory;
        app->m_creativeBackend = creativeBackend;
        app->m_windowBlacklist = windowBlacklist;
        app->m_accountPictureCache = accountPictureCache;
        app->m_trayNotificationHandler = trayHandler;
        app->m_timeToReadyStatistics = timeToReady;
        app->m_instantSupportObserver = instantSupportObserver;

        backendRoot->account = account;
        backendRoot->behavioralStatisticsHandler = statisticsHandler;
        flmodellocator::SetBackendRoot(backendRoot);
        flinterprocessbase::InterProcessHolder::Set(ipc);
        flmeetingsession::CMeetingScheduler::Create(ipc, {});
        GetOrCreateSessionHistoryManager({}, {}, nullptr);
        flshared::SettingsHolder::Set(settings);
    }
    void TearDown() override {
        app.reset();
        flmodellocator::ResetBackendRoot();
        flmeetingsession::CMeetingScheduler::ResetInstance();
        ResetSessionHistoryManagerForTests();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<FLDependenciesCommonCoreBriskel> Make() {
        return FLDependenciesCommonCoreBriskel::initWithCoreApplication(flstd::nn_checked(app));
    }

    CallLog log;
    std::shared_ptr<ContainerTestApplication> app;
    std::shared_ptr<FakeBackendRoot> backendRoot = std::make_shared<FakeBackendRoot>();
    std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>();
    std::shared_ptr<PlainBehavioralStatisticsHandler> statisticsHandler =
        std::make_shared<PlainBehavioralStatisticsHandler>();
    std::shared_ptr<PlainDispatcher> dispatcher = std::make_shared<PlainDispatcher>();
    std::shared_ptr<PlainConnectionFactory> connectionFactory = std::make_shared<PlainConnectionFactory>();
    std::shared_ptr<FakeCreativeBackend> creativeBackend = std::make_shared<FakeCreativeBackend>();
    std::shared_ptr<PlainWindowBlacklist> windowBlacklist = std::make_shared<PlainWindowBlacklist>();
    std::shared_ptr<RecordingAccountPictureCache> accountPictureCache =
        std::make_shared<RecordingAccountPictureCache>(log);
    std::shared_ptr<PlainTrayNotificationHandler> trayHandler =
        std::make_shared<PlainTrayNotificationHandler>();
    std::shared_ptr<PlainTimeToReadyStatistics> timeToReady = std::make_shared<PlainTimeToReadyStatistics>();
    std::shared_ptr<PlainInstantSupportObserver> instantSupportObserver =
        std::make_shared<PlainInstantSupportObserver>();
    std::shared_ptr<RecordingInterProcessGUI> ipc = std::make_shared<RecordingInterProcessGUI>(log);
    std::shared_ptr<flhelper::Settings> settings = std::make_shared<flhelper::Settings>(
        L"ContainerTestSettings", 0, flhelper::Settings::ConverterList{});
};

TEST_F(FLDependenciesCommonCoreBriskelTest, AllServicesPresentGiveAContainerHandingThemOut) {
    const auto container = Make();
    ASSERT_NE(container, nullptr);

    EXPECT_EQ(container->desktopApplication(), app);
    EXPECT_EQ(container->backendRoot().get(), backendRoot.get());
    EXPECT_EQ(container->account().get(), account.get());
    EXPECT_EQ(container->accountPictureCache().get(), accountPictureCache.get());
    EXPECT_EQ(container->connectionFactory().get(), connectionFactory.get());
    EXPECT_EQ(container->creativeBackend().get(), creativeBackend.get());
    EXPECT_EQ(container->frontendDispatcher().get(), dispatcher.get());
    EXPECT_EQ(container->ipc().get(), ipc.get());
    EXPECT_EQ(container->meetingScheduler().get(), flmeetingsession::CMeetingScheduler::GetInstance().get());
    EXPECT_EQ(container->sessionHistoryManager().get(), GetSessionHistoryManager().get());
    EXPECT_EQ(container->sessionManager().get(), app->m_sessionManager.get());
    EXPECT_EQ(container->settings().get(), settings.get());
    EXPECT_EQ(container->windowBlacklist().get(), windowBlacklist.get());
    EXPECT_EQ(container->statisticsHandler().get(), statisticsHandler.get());
    EXPECT_EQ(container->statisticsHandlerInternal(), statisticsHandler);
    EXPECT_EQ(container->timeToReadyStatistics(), timeToReady);

    // The container keeps the services alive on its own.
    flmodellocator::ResetBackendRoot();
    flshared::SettingsHolder::Set(nullptr);
    EXPECT_EQ(container->backendRoot().get(), backendRoot.get());
    EXPECT_EQ(container->settings().get(), settings.get());
}

TEST_F(FLDependenciesCommonCoreBriskelTest, NoBackendRootEndsBeforeAnythingElseIsAsked) {
    flmodellocator::ResetBackendRoot();
    EXPECT_EQ(Make(), nullptr);
    EXPECT_FALSE(log.Contains("hook:GetFrontendDispatcher"));
}

TEST_F(FLDependenciesCommonCoreBriskelTest, BackendRootWithoutAccountEndsWithoutFillingMore) {
    backendRoot->account.reset();
    EXPECT_EQ(Make(), nullptr);
    EXPECT_FALSE(log.Contains("hook:GetFrontendDispatcher"));
}

// Every service but the statistics handler is required: without it there is no container.
TEST_F(FLDependenciesCommonCoreBriskelTest, EachMissingRequiredServiceGivesNoContainer) {
    struct Case {
        const char* name;
        std::function<void()> remove;
        std::function<void()> restore;
    };
    const Case cases[] = {
        {"account picture cache", [&] { app->m_accountPictureCache.reset(); },
         [&] { app->m_accountPictureCache = accountPictureCache; }},
        {"connection factory", [&] { app->m_connectionFactory.reset(); },
         [&] { app->m_connectionFactory = connectionFactory; }},
        {"creative backend", [&] { app->m_creativeBackend.reset(); },
         [&] { app->m_creativeBackend = creativeBackend; }},
        {"frontend dispatcher", [&] { app->frontendDispatcher.reset(); },
         [&] { app->frontendDispatcher = dispatcher; }},
        {"IPC object", [&] { flinterprocessbase::InterProcessHolder::Set(nullptr); },
         [&] { flinterprocessbase::InterProcessHolder::Set(ipc); }},
        {"meeting scheduler", [&] { flmeetingsession::CMeetingScheduler::ResetInstance(); },
         [&] { flmeetingsession::CMeetingScheduler::Create(ipc, {}); }},
        {"session history", [&] { ResetSessionHistoryManagerForTests(); },
         [&] { GetOrCreateSessionHistoryManager({}, {}, nullptr); }},
        {"session manager", [&] { app->m_sessionManager.reset(); },
         [&, manager = app->m_sessionManager] { app->m_sessionManager = manager; }},
        {"settings", [&] { flshared::SettingsHolder::Set(nullptr); },
         [&] { flshared::SettingsHolder::Set(settings); }},
        {"window black-list", [&] { app->m_windowBlacklist.reset(); },
         [&] { app->m_windowBlacklist = windowBlacklist; }},
    };
    ASSERT_NE(Make(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.remove();
        EXPECT_EQ(Make(), nullptr);
        c.restore();
        EXPECT_NE(Make(), nullptr);
    }
}

TEST_F(FLDependenciesCommonCoreBriskelTest, MissingStatisticsHandlerOnlyFailsItsOwnGetter) {
    backendRoot->behavioralStatisticsHandler.reset();
    const auto container = Make();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->statisticsHandlerInternal(), nullptr);
    ExpectNotNullError([&] { (void)container->statisticsHandler(); });

    EXPECT_NO_THROW({
        (void)container->connectionFactory();
        (void)container->frontendDispatcher();
        (void)container->account();
        (void)container->accountPictureCache();
        (void)container->creativeBackend();
        (void)container->settings();
        (void)container->ipc();
        (void)container->meetingScheduler();
        (void)container->backendRoot();
        (void)container->sessionManager();
        (void)container->sessionHistoryManager();
        (void)container->windowBlacklist();
    });
}

TEST_F(FLDependenciesCommonCoreBriskelTest, MachineSettingsAreAskedAtEveryCall) {
    const auto container = Make();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->machineSettings(), nullptr);

    const auto first = std::make_shared<flnetwork::MachineSettings>(L"15.1.2 M");
    flnetwork::SetMachineSettings(first);
    EXPECT_EQ(container->machineSettings().get(), first.get());

    const auto second = std::make_shared<flnetwork::MachineSettings>(L"15.1.2 M");
    flnetwork::SetMachineSettings(second);
    EXPECT_EQ(container->machineSettings().get(), second.get());

    flnetwork::SetMachineSettings(nullptr);
    EXPECT_EQ(container->machineSettings(), nullptr);
}

TEST_F(FLDependenciesCommonCoreBriskelTest, WeakGettersFollowTheApplicationsCurrentReferences) {
    const auto container = Make();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->instantSupportObserver().lock(), instantSupportObserver);
    EXPECT_EQ(container->notificationHandler().lock(), trayHandler);

    const auto otherObserver = std::make_shared<PlainInstantSupportObserver>();
    const auto otherHandler = std::make_shared<PlainTrayNotificationHandler>();
    app->m_instantSupportObserver = otherObserver;
    app->m_trayNotificationHandler = otherHandler;
    EXPECT_EQ(container->instantSupportObserver().lock(), otherObserver);
    EXPECT_EQ(container->notificationHandler().lock(), otherHandler);

    // A handler the application let go is handed out expired.
    app->m_trayNotificationHandler.reset();
    EXPECT_TRUE(container->notificationHandler().expired());
}

}  // namespace
}  // namespace fltest
