#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <chrono>
#include <cstdint>

#include "Core/Helper/Utilities/MonotonicTime.h"
#include "Platform/System/MonotonicClock.h"
#include "Support/CoreRuntime.h"

namespace {

using MonotonicTimeTest = fltest::CoreRuntime;

TEST(MonotonicTimebaseTest, ConvertsTicksWithTheTimebase) {
    using flplatform::MonotonicClock;
    // 125/3 nanoseconds per tick: the ticks are divided by 3 before they are multiplied by 125.
    EXPECT_EQ(125'000'000'000u, MonotonicClock::ToNanoseconds(3'000'000'000, {125, 3}));
    // The remainder of the division is dropped.
    EXPECT_EQ(125'000'000'000u, MonotonicClock::ToNanoseconds(3'000'000'002, {125, 3}));
    // Years of ticks do not overflow.
    EXPECT_EQ(125'000'000'000'000'000u, MonotonicClock::ToNanoseconds(3'000'000'000'000'000u, {125, 3}));
    // A ratio with a zero part would divide by zero: it counts as nanoseconds.
    EXPECT_EQ(42u, MonotonicClock::ToNanoseconds(42, {1, 0}));
    EXPECT_EQ(42u, MonotonicClock::ToNanoseconds(42, {0, 3}));
}

TEST_F(MonotonicTimeTest, FollowsTheMonotonicClockInWholeMilliseconds) {
    const uint64_t start = GetMonotonicTimeMs();
    EXPECT_EQ(start, static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               Time().MonotonicNow().time_since_epoch())
                                               .count()));
    Time().Advance(std::chrono::microseconds(999));
    Time().Advance(std::chrono::microseconds(1001));
    EXPECT_EQ(start + 2, GetMonotonicTimeMs());
    // The wall clock does not move it.
    Time().SetWallClock(Time().UtcNow() - boost::posix_time::hours(3));
    EXPECT_EQ(start + 2, GetMonotonicTimeMs());
}

TEST(MonotonicTimeSystemTest, SystemClockNeverGoesBack) {
    uint64_t previous = GetMonotonicTimeMs();
    EXPECT_GT(previous, 0u);
    for (int i = 0; i < 1000; ++i) {
        const uint64_t now = GetMonotonicTimeMs();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
