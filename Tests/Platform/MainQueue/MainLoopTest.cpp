#include "Platform/MainQueue/MainLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using flplatform::MainLoop;

TEST(MainLoopTest, PostedCallsRunInOrderOnTheLoopThread) {
    MainLoop loop;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 5; ++i) {
        loop.Post([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    EXPECT_EQ(5u, loop.PendingCount());
    EXPECT_EQ(5u, loop.RunPending());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), order);
    for (const auto& id : threads) EXPECT_EQ(std::this_thread::get_id(), id);
    EXPECT_EQ(0u, loop.PendingCount());
}

TEST(MainLoopTest, RunPendingLeavesCallsPostedMeanwhile) {
    MainLoop loop;
    int second = 0;
    loop.Post([&] { loop.Post([&] { ++second; }); });
    EXPECT_EQ(1u, loop.RunPending());
    EXPECT_EQ(0, second);
    EXPECT_EQ(1u, loop.RunPending());
    EXPECT_EQ(1, second);
}

TEST(MainLoopTest, CallPostedFromAnotherThreadRunsOnTheLoop) {
    MainLoop loop;
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    std::thread poster([&] {
        loop.Post([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    EXPECT_TRUE(loop.RunUntil([&] { return ran.load(); }, 5s));
    poster.join();
    EXPECT_EQ(std::this_thread::get_id(), ranOn);
}

TEST(MainLoopTest, QuitEndsRunAfterTheCurrentCall) {
    MainLoop loop;
    std::vector<int> order;
    loop.Post([&] { order.push_back(1); });
    loop.Post([&] {
        order.push_back(2);
        loop.Quit();
        order.push_back(3);
    });
    loop.Post([&] { order.push_back(4); });
    loop.Run();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
    EXPECT_EQ(1u, loop.PendingCount());  // the fourth call stays queued
}

TEST(MainLoopTest, QuitFromAnotherThreadEndsAWaitingRun) {
    MainLoop loop;
    std::thread quitter([&] {
        std::this_thread::sleep_for(20ms);
        loop.Quit();
    });
    loop.Run();  // returns only because of the quit
    quitter.join();
    SUCCEED();
}

TEST(MainLoopTest, PostsFromManyThreadsKeepEachThreadsOrder) {
    MainLoop loop;
    constexpr int kThreads = 4;
    constexpr int kPosts = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> total{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) loop.Post([&, t, i] {
                    seen[t].push_back(i);
                    ++total;
                });
        });
    }
    EXPECT_TRUE(loop.RunUntil([&] { return total.load() == kThreads * kPosts; }, 10s));
    for (auto& p : posters) p.join();
    for (const auto& list : seen) {
        ASSERT_EQ(static_cast<size_t>(kPosts), list.size());
        for (int i = 0; i < kPosts; ++i) EXPECT_EQ(i, list[i]);
    }
}

TEST(MainLoopTest, RunForRunsArrivingCallsUntilTheTimeIsOver) {
    MainLoop loop;
    int count = 0;
    loop.Post([&] { ++count; });
    std::thread late([&] {
        std::this_thread::sleep_for(10ms);
        loop.Post([&] { ++count; });
    });
    EXPECT_EQ(2u, loop.RunFor(300ms));
    late.join();
    EXPECT_EQ(2, count);
}

TEST(MainLoopTest, ResetDropsCallsAndReleasesWhatTheyHold) {
    MainLoop loop;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    loop.Post([held] {});
    held.reset();
    loop.Quit();
    loop.ResetForTests();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(0u, loop.PendingCount());
    // The pending quit was dropped too: a call posted now runs before a new quit ends Run.
    bool ran = false;
    loop.Post([&] {
        ran = true;
        loop.Quit();
    });
    loop.Run();
    EXPECT_TRUE(ran);
}

TEST(MainLoopTest, TheProcessLoopIsOneObject) { EXPECT_EQ(&MainLoop::Main(), &MainLoop::Main()); }

}  // namespace
