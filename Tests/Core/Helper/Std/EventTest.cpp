#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "Core/Helper/Std/Event.h"

namespace {

using boost::posix_time::milliseconds;
using boost::posix_time::pos_infin;
using boost::posix_time::seconds;
using flstd::Event;

TEST(EventTest, ZeroTimeoutOnUnsignalledEventReturnsTwoAtOnce) {
    Event manual(false);
    EXPECT_EQ(manual.Wait(seconds(0)), 2);
    // Without auto reset the time-out state stays.
    EXPECT_EQ(manual.GetState(), 2);

    Event automatic(true);
    EXPECT_EQ(automatic.Wait(milliseconds(0)), 2);
    EXPECT_EQ(automatic.GetState(), 0);

    // Negative durations do not block either.
    Event negative(true);
    EXPECT_EQ(negative.Wait(milliseconds(-5)), 2);
}

TEST(EventTest, SignalledEventReturnsItsStateWithoutWaiting) {
    Event manual(false);
    manual.Set(7, false);
    EXPECT_EQ(manual.Wait(pos_infin), 7);
    EXPECT_EQ(manual.GetState(), 7);
    EXPECT_EQ(manual.Wait(seconds(0)), 7);
    manual.Reset();
    EXPECT_EQ(manual.GetState(), 0);

    Event automatic(true);
    automatic.Set(3, false);
    EXPECT_EQ(automatic.Wait(seconds(0)), 3);
    EXPECT_EQ(automatic.GetState(), 0);
    // The next wait has nothing to take.
    EXPECT_EQ(automatic.Wait(seconds(0)), 2);
}

TEST(EventTest, SetFromAnotherThreadWakesAnUnlimitedWaiter) {
    Event event(true);
    std::promise<void> waiting;
    std::future<int> result = std::async(std::launch::async, [&] {
        waiting.set_value();
        return event.Wait(pos_infin);
    });
    waiting.get_future().wait();
    std::thread setter([&] { event.Set(5, false); });
    EXPECT_EQ(result.get(), 5);
    setter.join();
    EXPECT_EQ(event.GetState(), 0);
}

TEST(EventTest, SetWakesAWaiterWithFiniteTimeout) {
    Event event(false);
    std::future<int> result = std::async(std::launch::async, [&] { return event.Wait(seconds(60)); });
    event.Set(5, false);
    EXPECT_EQ(result.get(), 5);
    EXPECT_EQ(event.GetState(), 5);
}

TEST(EventTest, ShortTimeoutExpiresWithStateTwo) {
    Event event(false);
    EXPECT_EQ(event.Wait(milliseconds(20)), 2);
    EXPECT_EQ(event.GetState(), 2);
}

TEST(EventTest, BroadcastWakesEveryWaiter) {
    Event event(false);
    constexpr int waiterCount = 4;
    std::atomic<int> started{0};
    std::vector<std::future<int>> results;
    for (int i = 0; i < waiterCount; ++i) {
        results.push_back(std::async(std::launch::async, [&] {
            ++started;
            return event.Wait(pos_infin);
        }));
    }
    while (started.load() < waiterCount) {
        std::this_thread::yield();
    }
    event.Set(9, true);
    for (auto& r : results) {
        EXPECT_EQ(r.get(), 9);
    }
}

TEST(EventTest, HugeTimeoutBehavesLikeNoLimit) {
    Event event(true);
    std::future<int> result =
        std::async(std::launch::async, [&] { return event.Wait(boost::posix_time::hours(24 * 365 * 1000)); });
    event.Set(4, false);
    EXPECT_EQ(result.get(), 4);
}

}  // namespace
