#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/AppKit/FLInstanceObserver.h"
#include "Platform/AppKit/FLTrackableObject.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::FLInstanceObserver;

class Tracked : public flplatform::FLTrackableObject {
public:
    explicit Tracked(const std::string& name) : FLTrackableObject(name) {}
};

class FLInstanceObserverTest : public fltest::CoreRuntime {
protected:
    FLInstanceObserver& Observer() { return FLInstanceObserver::sharedInstance(); }

    // Starts a wait whose result lands in `result` (on the main loop).
    void Wait(int timeoutSeconds) {
        Observer().notifyWhenLastInstanceIsDestroyed(timeoutSeconds, [this](bool didTimeout) {
            EXPECT_FALSE(result.has_value()) << "completion ran twice";
            result = didTimeout;
        });
    }

    std::optional<bool> result;
};

TEST_F(FLInstanceObserverTest, TrackableObjectsRegisterByClassNameForTheirLife) {
    EXPECT_FALSE(Observer().anyInstancesRegistered());
    {
        Tracked first("FirstWindow");
        auto second = std::make_unique<Tracked>("SecondWindow");
        Tracked copy(first);
        EXPECT_EQ((std::vector<std::string>{"FirstWindow", "SecondWindow", "FirstWindow"}),
                  Observer().registeredInstanceNames());
        second.reset();
        EXPECT_EQ((std::vector<std::string>{"FirstWindow", "FirstWindow"}),
                  Observer().registeredInstanceNames());
    }
    EXPECT_FALSE(Observer().anyInstancesRegistered());
}

TEST_F(FLInstanceObserverTest, WaitEndsWhenTheLastInstanceGoesAwayOnTheMainLoop) {
    auto first = std::make_unique<Tracked>("A");
    auto second = std::make_unique<Tracked>("B");
    Wait(2);
    first.reset();
    flplatform::MainLoop::Main().RunPending();
    EXPECT_FALSE(result.has_value());
    second.reset();
    EXPECT_FALSE(result.has_value()) << "the completion runs on the main loop, not in the destructor";
    flplatform::MainLoop::Main().RunPending();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    // The time-out that was armed finds nothing left to finish.
    Time().Advance(std::chrono::seconds(3));
}

TEST_F(FLInstanceObserverTest, WaitTimesOutAfterTheGivenSecondsOfTheClock) {
    Tracked stays("StuckController");
    Wait(2);
    Time().Advance(std::chrono::milliseconds(1999));
    EXPECT_FALSE(result.has_value());
    Time().Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);

    fltest::LogCapture capture;
    Observer().printAllRegisteredInstances();
    EXPECT_TRUE(capture.Contains(L"FLInstanceObserver: registered instance StuckController"));
}

TEST_F(FLInstanceObserverTest, WaitWithoutInstancesEndsAtOnceWithoutTimeOut) {
    Wait(2);
    flplatform::MainLoop::Main().RunPending();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
}

TEST_F(FLInstanceObserverTest, InstancesFromOtherThreadsAreCountedAndEndTheWait) {
    std::vector<std::unique_ptr<Tracked>> objects;
    for (int i = 0; i < 8; ++i) objects.push_back(std::make_unique<Tracked>("Worker" + std::to_string(i)));
    Wait(2);
    std::vector<std::thread> threads;
    for (auto& object : objects) {
        threads.emplace_back([&object] {
            Tracked extra("Extra");
            object.reset();
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(Time().RunUntil([this] { return result.has_value(); }));
    EXPECT_FALSE(result.value_or(true));
    EXPECT_FALSE(Observer().anyInstancesRegistered());
}

}  // namespace
