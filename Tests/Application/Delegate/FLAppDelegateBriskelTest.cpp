#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "Application/ApplicationObjects/ApplicationObjectsFakes.h"
#include "Application/Core/CoreFakes.h"
#include "Application/Delegate/DelegateFakes.h"
#include "Application/Delegate/FLAppDelegateBriskel.h"
#include "Application/Delegate/MainWindowHolder.h"
#include "Application/PlatformServices/FLAppleEventQuitHandler.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Management/MacHelpers/FLProcessLock.h"
#include "Core/Session/MeetingSession/FLUISessionManager.h"
#include "Platform/AppKit/AppKitFakes.h"
#include "Platform/AppKit/FLInstanceObserver.h"
#include "Platform/AppKit/FLMainWindowController.h"
#include "Platform/AppKit/FLOSActivityManager.h"
#include "Platform/AppKit/FLTrackableObject.h"
#include "Platform/AppKit/FLUIMainBriskel.h"
#include "Platform/AppKit/HeadlessApplication.h"
#include "Platform/AppKit/TimeToFirstScreenTracingManager.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::HeadlessApplication;

class LiveWindowModel : public flplatform::FLTrackableObject {
public:
    LiveWindowModel() : FLTrackableObject("LiveWindowModel") {}
};

class FLAppDelegateBriskelTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        capture = std::make_unique<fltest::LogCapture>();
        ipc = std::make_shared<fltest::RecordingInterProcessGUI>(log);
        flinterprocessbase::InterProcessHolder::Set(ipc);
        fltest::RecordingUISessionManager::Install(log, uiSessionManager);
        fltest::RecordingTimeToFirstScreenTracingManager::Install(log);
        script.dependencies = services.Dependencies();
    }
    void TearDown() override {
        // Everything that holds the delegate lets go of it while the I/O service its signal handlers wait
        // on still exists.
        App().ResetForTests();
        flplatform::FLInstanceObserver::sharedInstance().ResetForTests();
        flplatform::MainLoop::Main().ResetForTests();
        delegate.reset();
        script.quitCallback = nullptr;
        flapplication::FLUISessionManager::SetCreator({});
        flapplication::MainWindowHolder::Reset();
        flinterprocessbase::InterProcessHolder::ResetForTests();
        CoreRuntime::TearDown();
    }

    HeadlessApplication& App() { return HeadlessApplication::Shared(); }

    // Makes the delegate and launches it; `running` then marks the application's loop as started.
    void Launch(bool running = true) {
        delegate = fltest::RecordingAppDelegate::Make(script);
        App().FinishLaunching(delegate);
        if (running) App().MarkRunning();
        // Only the application objects keep their UI session manager, as in the program.
        uiSessionManager.reset();
    }

    // The lines of the delegate's own log among `wanted`, in log order.
    std::vector<std::string> Logged(const std::vector<std::string>& wanted) const {
        std::vector<std::string> result;
        for (const auto& record : capture->Records()) {
            for (const auto& text : wanted) {
                if (record.text.find(text) != std::string::npos) result.push_back(text);
            }
        }
        return result;
    }

    // The records whose text ends with `text`.
    std::size_t CountLines(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& record : capture->Records()) {
            if (record.text.size() >= text.size() &&
                record.text.compare(record.text.size() - text.size(), text.size(), text) == 0)
                ++count;
        }
        return count;
    }

    fltest::CallLog log;
    fltest::TestServices services;
    fltest::DelegateScript script{log};
    std::shared_ptr<fltest::RecordingInterProcessGUI> ipc;
    std::shared_ptr<fltest::RecordingUISessionManager> uiSessionManager;
    std::unique_ptr<fltest::LogCapture> capture;
    std::shared_ptr<fltest::RecordingAppDelegate> delegate;
};

TEST_F(FLAppDelegateBriskelTest, LaunchRunsEveryStepInItsOrder) {
    Launch();

    const std::vector<std::string> steps = {"userLock",
                                            "launchCheck",
                                            "customConfiguration.setup",
                                            "customizationProperties",
                                            "edition:10",
                                            "core",
                                            "runCore",
                                            "applicationObjects",
                                            "customization.update",
                                            "uiSessionFactories",
                                            "uisession.addClientUISessionFactory:1",
                                            "uisession.addServerUISessionFactory:1",
                                            "mainUIFactory quitCallback:set",
                                            "mainUI",
                                            "ipc.FlushQueuedCommands:true"};
    EXPECT_EQ(steps, log.Only(steps)) << ::testing::PrintToString(log.Entries());
    // The main UI was made from the four application objects in their order, and its window is the one
    // the holder keeps.
    const auto mainUI = delegate->mainUI();
    const auto objects = script.applicationObjects.lock();
    ASSERT_NE(nullptr, mainUI);
    ASSERT_NE(nullptr, objects);
    EXPECT_NE(nullptr, mainUI->factory());
    EXPECT_EQ(objects->feedbackWindowControllerFactory(), mainUI->feedbackWindowControllerFactory());
    EXPECT_EQ(objects->preferencesMediator(), mainUI->preferencesMediator());
    EXPECT_EQ(objects->accountPictureLoaderFactory(), mainUI->accountPictureLoaderFactory());
    EXPECT_EQ(objects->messageBoxFactory(), mainUI->messageBoxFactory());
    EXPECT_EQ(mainUI->mainWindowController(), flapplication::MainWindowHolder::Get());
    EXPECT_EQ(objects->dockTileFacade(), delegate->dockTileFacade());

    EXPECT_EQ((std::vector<int>{15, SIGUSR1}), delegate->installedSignals());
    EXPECT_TRUE(delegate->holdsSessionLock());
    EXPECT_TRUE(App().isRunning());
}

struct EarlyEndCase {
    const char* name;
    bool secondInstance;
    bool coreFails;
    const char* terminationLine;
    const char* lastStep;
};

class FLAppDelegateBriskelEarlyEndTest : public FLAppDelegateBriskelTest,
                                         public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(FLAppDelegateBriskelEarlyEndTest, EndsTheLaunchTerminatesAtOnceAndReleasesTheLock) {
    const auto& param = GetParam();
    script.secondInstance = param.secondInstance;
    script.coreFails = param.coreFails;
    Launch(false);

    EXPECT_TRUE(App().isTerminated());
    EXPECT_FALSE(log.Contains("applicationObjects"));
    EXPECT_FALSE(log.Contains("mainUI"));
    EXPECT_FALSE(log.Contains("customization.update"));
    // Nothing after the last step the launch reached, but the teardowns.
    const auto entries = log.Entries();
    const auto last = log.Index(param.lastStep);
    ASSERT_GE(last, 0);
    for (auto i = static_cast<std::size_t>(last) + 1; i < entries.size(); ++i) {
        EXPECT_TRUE(entries[i] == "TimeToFirstScreenTracingManager.traceResults" ||
                    entries[i] == "shutdownCore")
            << entries[i];
    }
    EXPECT_EQ(
        (std::vector<std::string>{param.terminationLine, "teardownApplicationObjects()", "teardownCore()",
                                  "applicationShouldTerminate -> terminateNow (no instances)",
                                  "applicationWillTerminate(_:)"}),
        Logged({param.terminationLine, "teardownApplicationObjects()", "teardownCore()",
                "applicationShouldTerminate -> terminateNow (no instances)",
                "applicationWillTerminate(_:)"}));
    EXPECT_FALSE(delegate->holdsSessionLock());
    // The per-user lock is free again.
    EXPECT_TRUE(flmachelpers::FLProcessLock::userLock()->isLocked());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FLAppDelegateBriskelEarlyEndTest,
    ::testing::Values(EarlyEndCase{"SecondInstance", true, false, "Terminate app: appLaunch.wantsTermination",
                                   "launchCheck"},
                      EarlyEndCase{"CoreStartFailed", false, true, "Terminate app: runCore", "runCore"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FLAppDelegateBriskelTest, QuitWithoutLiveInstancesTearsDownObjectsThenCoreInOnePass) {
    script.plainObjects = true;
    Launch();
    ASSERT_FALSE(flplatform::FLInstanceObserver::sharedInstance().anyInstancesRegistered());
    capture->Clear();
    delegate->terminateApp();

    EXPECT_TRUE(App().isTerminated());
    EXPECT_LT(log.Index("applicationObjects.teardown"), log.Index("shutdownCore"));
    EXPECT_LT(log.Index("TimeToFirstScreenTracingManager.traceResults"),
              log.Index("applicationObjects.teardown"));
    EXPECT_EQ((std::vector<std::string>{"Terminate app", "teardownApplicationObjects()", "teardownCore()",
                                        "applicationShouldTerminate -> terminateNow (no instances)"}),
              Logged({"Terminate app", "teardownApplicationObjects()", "teardownCore()",
                      "applicationShouldTerminate -> terminateNow (no instances)"}));
    EXPECT_EQ(nullptr, delegate->applicationObjects());
    EXPECT_EQ(nullptr, delegate->mainUI());
    EXPECT_EQ(nullptr, delegate->coreApplication());
    EXPECT_EQ(nullptr, flapplication::MainWindowHolder::Get());
    EXPECT_TRUE(App().windows().empty());
    EXPECT_FALSE(delegate->holdsSessionLock());
}

TEST_F(FLAppDelegateBriskelTest, QuitWaitsForTheLastInstanceThenShutsTheCoreDown) {
    Launch();
    auto instance = std::make_unique<LiveWindowModel>();
    capture->Clear();
    delegate->terminateApp();

    EXPECT_FALSE(App().isTerminated());
    EXPECT_TRUE(log.Contains("applicationObjects.teardown"));
    EXPECT_FALSE(log.Contains("shutdownCore"));
    EXPECT_EQ(1u, capture->Count(L"applicationShouldTerminate -> terminateCancel"));
    EXPECT_NE(nullptr, delegate->coreApplication());

    instance.reset();
    flplatform::MainLoop::Main().RunPending();

    EXPECT_TRUE(capture->Contains(L"FLInstanceObserver didTimeout: 0"));
    EXPECT_TRUE(log.Contains("shutdownCore"));
    EXPECT_EQ(1u, capture->Count(L"applicationShouldTerminate -> terminateNow (no instances)"));
    EXPECT_FALSE(delegate->forceTerminate());
    EXPECT_TRUE(App().isTerminated());
}

TEST_F(FLAppDelegateBriskelTest, QuitEndsAfterTheTimeOutWhenAnInstanceNeverGoesAway) {
    Launch();
    LiveWindowModel stays;
    delegate->terminateApp();
    Time().Advance(std::chrono::milliseconds(1999));
    EXPECT_FALSE(log.Contains("shutdownCore"));
    EXPECT_FALSE(App().isTerminated());

    Time().Advance(std::chrono::milliseconds(1));

    EXPECT_EQ((std::vector<std::string>{"applicationShouldTerminate -> terminateCancel",
                                        "FLInstanceObserver didTimeout: 1",
                                        "registered instance LiveWindowModel", "teardownCore()",
                                        "applicationShouldTerminate -> terminateNow (forceTerminate)"}),
              Logged({"applicationShouldTerminate -> terminateCancel", "FLInstanceObserver didTimeout: 1",
                      "registered instance LiveWindowModel", "teardownCore()",
                      "applicationShouldTerminate -> terminateNow (forceTerminate)"}));
    EXPECT_TRUE(delegate->forceTerminate());
    EXPECT_TRUE(App().isTerminated());
    EXPECT_EQ(1, static_cast<int>(log.Only({"shutdownCore"}).size()));
}

TEST_F(FLAppDelegateBriskelTest, TerminateAppOrdersOutSheetsAndAsksOnce) {
    Launch();
    LiveWindowModel keepsTheApplicationRunning;
    auto window = std::make_shared<flplatform::HeadlessWindow>("Other");
    auto sheet = std::make_shared<flplatform::HeadlessWindow>("Sheet");
    App().addWindow(window);
    window->beginSheet(sheet);

    delegate->terminateApp();
    EXPECT_FALSE(sheet->isVisible());
    auto secondSheet = std::make_shared<flplatform::HeadlessWindow>("Second sheet");
    window->beginSheet(secondSheet);
    delegate->terminateApp();

    // The second call still orders the sheets out, but does not ask again.
    EXPECT_FALSE(secondSheet->isVisible());
    EXPECT_EQ(1u, CountLines("Terminate app"));
    EXPECT_EQ(1u, capture->Count(L"applicationShouldTerminate -> terminateCancel"));
    EXPECT_TRUE(delegate->isTerminating());
}

TEST_F(FLAppDelegateBriskelTest, QuitCallbackRecordsItsBreadcrumbThenTerminatesWhileTheDelegateLives) {
    script.plainObjects = true;
    Launch();
    ASSERT_TRUE(script.quitCallback);
    script.quitCallback();
    EXPECT_EQ((std::vector<int64_t>{1}), flplatform::FLOSActivityManager::breadcrumbs());
    EXPECT_TRUE(App().isTerminated());
    EXPECT_EQ(1u, CountLines("Terminate app"));

    // With the delegate gone the callback does nothing.
    App().ResetForTests();
    delegate.reset();
    script.quitCallback();
    EXPECT_EQ((std::vector<int64_t>{1}), flplatform::FLOSActivityManager::breadcrumbs());
    EXPECT_FALSE(App().isTerminated());
}

TEST_F(FLAppDelegateBriskelTest, QuitRequestThroughTheQuitEventHandlerEndsInTerminateApp) {
    Launch();
    ASSERT_TRUE(flapplication::FLAppleEventQuitHandler::DeliverQuitRequest(0x71756961u));
    EXPECT_TRUE(delegate->isTerminating());
    // The application objects' account pictures counted as a live instance until their teardown.
    EXPECT_TRUE(Time().RunUntil([this] { return App().isTerminated(); }));
    EXPECT_TRUE(capture->Contains(L"Terminate app"));
}

TEST_F(FLAppDelegateBriskelTest, MainUIAnswersTheApplicationsQuestionsWhileItExists) {
    Launch();
    delegate->applicationDidBecomeActive();
    EXPECT_EQ(1, delegate->mainUI()->becameActiveCount());
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
    delegate->terminateApp();
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
    delegate->applicationDidBecomeActive();
}

TEST_F(FLAppDelegateBriskelTest, SigtermWhileRunningTerminatesNormally) {
    script.plainObjects = true;
    Launch();
    std::raise(SIGTERM);
    // The signal arrives on a thread of the I/O service, which then posts the block: a real wait.
    EXPECT_TRUE(Time().RunUntil([this] { return App().isTerminated(); }));
    EXPECT_EQ((std::vector<std::string>{"Received SIGTERM", "teardownApplicationObjects()", "teardownCore()",
                                        "applicationShouldTerminate -> terminateNow (no instances)"}),
              Logged({"Received SIGTERM", "teardownApplicationObjects()", "teardownCore()",
                      "applicationShouldTerminate -> terminateNow (no instances)"}));
}

TEST_F(FLAppDelegateBriskelTest, SigtermBeforeTheLoopRunsOnlyLogs) {
    Launch(false);
    std::raise(SIGTERM);
    EXPECT_TRUE(Time().RunUntil([this] { return capture->Contains(L"Received SIGTERM"); }));
    flplatform::MainLoop::Main().RunPending();
    EXPECT_FALSE(App().isTerminated());
    EXPECT_FALSE(log.Contains("shutdownCore"));
    EXPECT_FALSE(capture->Contains(L"teardownApplicationObjects()"));
}

using FLAppDelegateBriskelDeathTest = FLAppDelegateBriskelTest;

TEST_F(FLAppDelegateBriskelDeathTest, Sigusr1LogsAndAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Launch();
            std::raise(SIGUSR1);
            flplatform::MainLoop::Main().RunUntil([] { return false; }, std::chrono::seconds(20));
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
