#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Application/PlatformServices/FLAppLaunchWithoutDaemon.h"
#include "Application/PlatformServices/FLAppleEventQuitHandler.h"
#include "Application/PlatformServices/FLInstanceMessageListener.h"
#include "Application/PlatformServices/FLProcessActivityManager.h"
#include "Application/PlatformServices/TrayNotificationHandler.h"
#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Management/MacHelpers/DistributedNotificationCenter.h"
#include "Core/Management/MacHelpers/FLDistributedNotificationHandler.h"
#include "Core/Management/MacHelpers/FLPowerManagement.h"
#include "Core/Management/MacHelpers/FLProcessLock.h"
#include "Core/Session/SessionManagement/FakeSessionManager.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Power/RecordingPowerManagement.h"
#include "Platform/Power/SystemPowerManagement.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flapplication::FLProcessActivityManager;
using flmachelpers::FLProcessLock;

class PlatformServicesTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flplatform::SystemPowerManagement::SetGlobalForTests(power);
        flmachelpers::FLPowerManagement::sharedInstance().resetForTests();
        flplatform::Paths::SetMachineLockDirectoryForTests(Home());
        flapplication::FLInstanceMessageListener::SetSocketPathForTests(Home() + "/run/instance.sock");
    }
    void TearDown() override {
        flapplication::FLInstanceMessageListener::SetSocketPathForTests("");
        flplatform::Paths::SetMachineLockDirectoryForTests("");
        flmachelpers::FLPowerManagement::sharedInstance().resetForTests();
        flplatform::SystemPowerManagement::SetGlobalForTests(nullptr);
        flmachelpers::DistributedNotificationCenter::defaultCenter().resetForTests();
        CoreRuntime::TearDown();
    }

    std::vector<std::string> PowerCalls() const {
        std::vector<std::string> what;
        for (const auto& call : power->Calls()) what.push_back(call.what);
        return what;
    }

    // The other instance's messages arrive on the channel's thread; the main loop runs until they are
    // delivered (a real wait: socket delivery is not on the simulated clock).
    bool PumpUntil(const std::function<bool()>& done) {
        return flplatform::MainLoop::Main().RunUntil(done, std::chrono::seconds(10));
    }

    std::shared_ptr<flplatform::RecordingPowerManagement> power =
        std::make_shared<flplatform::RecordingPowerManagement>();
};

TEST_F(PlatformServicesTest, IdleSleepIsDelayedFromTheFirstSessionUntilTheLast) {
    auto sessions = std::make_shared<fltest::FakeSessionManager>();
    auto manager = FLProcessActivityManager::initWithSessionManager(flstd::nn_checked(sessions));

    manager->sessionAdded(5);
    manager->sessionAdded(5);
    EXPECT_EQ(PowerCalls(), (std::vector<std::string>{"begin"}));
    manager->sessionAdded(6);
    manager->sessionRemoved(99);  // unknown while others remain: nothing changes
    EXPECT_EQ(manager->activeSessions(), (std::set<uint32_t>{5, 6}));
    EXPECT_EQ(PowerCalls(), (std::vector<std::string>{"begin"}));
    manager->sessionRemoved(5);
    manager->sessionRemoved(6);
    EXPECT_EQ(PowerCalls(), (std::vector<std::string>{"begin", "end"}));
}

TEST_F(PlatformServicesTest, RemovingFromAnEmptySetStopsTheDelayAgain) {
    int starts = 0;
    int stops = 0;
    auto sessions = std::make_shared<fltest::FakeSessionManager>();
    auto manager = FLProcessActivityManager::initWithSessionManager(flstd::nn_checked(sessions),
                                                                    {[&] { ++starts; }, [&] { ++stops; }});
    manager->sessionAdded(1);
    manager->sessionRemoved(1);
    manager->sessionRemoved(1);
    manager->sessionRemoved(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 3);
}

TEST_F(PlatformServicesTest, SessionSignalsFromAnotherThreadReachTheSetOnlyWhenTheMainLoopRuns) {
    auto sessions = std::make_shared<fltest::FakeSessionManager>();
    auto manager = FLProcessActivityManager::initWithSessionManager(flstd::nn_checked(sessions));
    std::thread([&] {
        sessions->RaiseIncomingAdded(3);
        sessions->RaiseOutgoingAdded(4);
        sessions->RaiseIncomingRemoved(3);
    }).join();
    EXPECT_TRUE(manager->activeSessions().empty());
    EXPECT_TRUE(PowerCalls().empty());
    flplatform::MainLoop::Main().RunPending();
    EXPECT_EQ(manager->activeSessions(), (std::set<uint32_t>{4}));
    EXPECT_EQ(PowerCalls(), (std::vector<std::string>{"begin"}));

    std::thread([&] { sessions->RaiseOutgoingRemoved(4); }).join();
    manager.reset();  // gone before the main loop runs: the posted change is dropped
    flplatform::MainLoop::Main().RunPending();
    EXPECT_EQ(PowerCalls(), (std::vector<std::string>{"begin"}));
}

struct Received {
    std::mutex mutex;
    std::vector<std::string> appNames;
    std::optional<uint32_t> quitReason;
};

// The first instance's side: its come-to-foreground observer, its quit handler and its listening socket,
// all writing into one record.
struct FirstInstance {
    FirstInstance()
        : observer(flapplication::FLInstanceMessageListener::kComeToForegroundNotification,
                   [this](const std::string&, const std::string& appName) {
                       std::lock_guard lock(received.mutex);
                       received.appNames.push_back(appName);
                   }),
          quitHandler(std::make_shared<flapplication::FLAppleEventQuitHandler>()) {
        quitHandler->registerQuitApplicationEventHandler([this](uint32_t reason) {
            std::lock_guard lock(received.mutex);
            received.quitReason = reason;
        });
        listener = flapplication::FLInstanceMessageListener::Start(error);
    }

    Received received;
    flmachelpers::FLDistributedNotificationHandler observer;
    std::shared_ptr<flapplication::FLAppleEventQuitHandler> quitHandler;
    std::error_code error;
    std::unique_ptr<flapplication::FLInstanceMessageListener> listener;
};

TEST_F(PlatformServicesTest, SecondInstanceHandsOverToTheFirstOverThePerUserSocket) {
    FirstInstance first;
    ASSERT_NE(first.listener, nullptr) << first.error.message();
    Received& received = first.received;

    // The first instance holds the machine-wide lock; this one holds only its session lock.
    std::unique_ptr<FLProcessLock> firstInstanceGlobal = FLProcessLock::globalLock();
    ASSERT_TRUE(firstInstanceGlobal->isLocked());
    std::unique_ptr<FLProcessLock> sessionLock = FLProcessLock::userLock();
    ASSERT_TRUE(sessionLock->isLocked());

    fltest::LogCapture log(Home());
    flapplication::FLAppLaunchWithoutDaemon launch;
    EXPECT_TRUE(launch.wantsTerminationWithSessionLock(*sessionLock));
    EXPECT_TRUE(log.Contains(100, L"A Ferrolink instance is already running."));
    ASSERT_TRUE(PumpUntil([&] {
        std::lock_guard lock(received.mutex);
        return !received.appNames.empty();
    }));
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.appNames, (std::vector<std::string>{flbranding::FLBranding::guiName()}));
}

TEST_F(PlatformServicesTest, InstanceHoldingBothLocksContinuesAndSendsNothing) {
    FirstInstance first;
    ASSERT_NE(first.listener, nullptr) << first.error.message();
    Received& received = first.received;

    std::unique_ptr<FLProcessLock> sessionLock = FLProcessLock::userLock();
    flapplication::FLAppLaunchWithoutDaemon launch;
    EXPECT_FALSE(launch.wantsTerminationWithSessionLock(*sessionLock));
    // The lock stays with the launch check: another instance now finds it held.
    EXPECT_FALSE(FLProcessLock::globalLock()->isLocked());

    // A quit request without a reason, sent after: once it arrived, anything sent before would have too.
    ASSERT_TRUE(flapplication::FLInstanceMessageListener::SendQuit(std::nullopt, first.error))
        << first.error.message();
    ASSERT_TRUE(PumpUntil([&] {
        std::lock_guard lock(received.mutex);
        return received.quitReason.has_value();
    }));
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.quitReason, 0u);
    EXPECT_TRUE(received.appNames.empty());
}

TEST_F(PlatformServicesTest, PeerOfAnotherUserIsRefusedAndItsMessageNeverDelivered) {
    std::atomic<int> checks{0};
    std::atomic<int> delivered{0};
    flmachelpers::FLDistributedNotificationHandler observer(
        flapplication::FLInstanceMessageListener::kComeToForegroundNotification,
        [&](const std::string&, const std::string&) { ++delivered; });
    std::error_code error;
    auto listener = flapplication::FLInstanceMessageListener::Start(error, [&](std::optional<uint32_t> uid) {
        EXPECT_TRUE(uid.has_value());
        ++checks;
        return false;  // as if the peer were another user
    });
    ASSERT_NE(listener, nullptr) << error.message();
    flapplication::FLInstanceMessageListener::SendComeToForeground("Other", error);
    ASSERT_TRUE(PumpUntil([&] { return checks.load() == 1; }));
    listener.reset();  // joins the channel's thread: nothing more can arrive
    flplatform::MainLoop::Main().RunPending();
    EXPECT_EQ(delivered.load(), 0);
}

TEST_F(PlatformServicesTest, MalformedInstanceMessagesAreRefused) {
    for (const char* text : {"", "[]", "{", "{\"notification\": \"Other\"}", "{\"quit\": \"soon\"}",
                             "{\"quit\": -1}", "{\"something\": 1}",
                             "{\"notification\": \"FLComeToForegroundDistributedNotification\", "
                             "\"FLComeToForegroundAppName\": 5}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(flapplication::FLInstanceMessageListener::Deliver(text));
    }
}

TEST_F(PlatformServicesTest, QuitRequestReasonReachesTheBlockAndIsLoggedAsFourCharacters) {
    fltest::LogCapture log(Home());
    std::vector<uint32_t> reasons;
    auto handler = std::make_shared<flapplication::FLAppleEventQuitHandler>();
    handler->registerQuitApplicationEventHandler([&](uint32_t reason) { reasons.push_back(reason); });
    EXPECT_TRUE(flapplication::FLAppleEventQuitHandler::DeliverQuitRequest(0x71756961u));
    EXPECT_TRUE(flapplication::FLAppleEventQuitHandler::DeliverQuitRequest(std::nullopt));
    EXPECT_EQ(reasons, (std::vector<uint32_t>{0x71756961u, 0u}));
    EXPECT_TRUE(log.Contains(100, L"Received kAEQuitApplication, reason=quia"));
    handler->unregisterQuitApplicationEventHandler();
    EXPECT_FALSE(flapplication::FLAppleEventQuitHandler::DeliverQuitRequest(1));
}

TEST_F(PlatformServicesTest, TrayHandlerNeedsBothCallbacksAndIgnoresCloseIdZero) {
    auto noop = [](const std::shared_ptr<flshared::TrayNotificationData>&) {};
    EXPECT_EQ(flapplication::CreateTrayNotificationHandler({}, [](int32_t) {}), nullptr);
    EXPECT_EQ(flapplication::CreateTrayNotificationHandler(noop, {}), nullptr);

    std::vector<int32_t> closed;
    std::vector<std::shared_ptr<flshared::TrayNotificationData>> created;
    auto handler = flapplication::CreateTrayNotificationHandler(
        [&](const std::shared_ptr<flshared::TrayNotificationData>& data) { created.push_back(data); },
        [&](int32_t id) { closed.push_back(id); });
    ASSERT_NE(handler, nullptr);
    flshared::ITrayNotificationHandler::CreateSignal createSignal;
    flshared::ITrayNotificationHandler::CloseSignal closeSignal;
    handler->RegisterForCreateNotifications(createSignal);
    handler->RegisterForCloseNotifications(closeSignal);

    closeSignal.Emit(0);
    closeSignal.Emit(7);
    EXPECT_EQ(closed, (std::vector<int32_t>{7}));
    createSignal.Emit(nullptr);
    auto notification = std::make_shared<flshared::TrayNotificationData>();
    createSignal.Emit(notification);
    EXPECT_EQ(created, (std::vector<std::shared_ptr<flshared::TrayNotificationData>>{notification}));

    handler.reset();
    closeSignal.Emit(8);  // the handler is gone with its connections
    EXPECT_EQ(closed, (std::vector<int32_t>{7}));
}

TEST_F(PlatformServicesTest, TrayHandlerNotOwnedBySharedPointerThrowsBadWeakPtr) {
    flapplication::TrayNotificationHandler handler([](const auto&) {}, [](int32_t) {});
    flshared::ITrayNotificationHandler::CloseSignal closeSignal;
    EXPECT_THROW(handler.RegisterForCloseNotifications(closeSignal), std::bad_weak_ptr);
}

}  // namespace
