#include <gtest/gtest.h>

#include <cstdint>

#include "Core/Helper/Utilities/MonotonicTime.h"
#include "Platform/System/MonotonicClock.h"
#include "Support/CoreRuntime.h"

namespace {

class MonotonicTimeTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flplatform::MonotonicClock::SetClockForTests({}, {});
        CoreRuntime::TearDown();
    }
};

TEST_F(MonotonicTimeTest, ConvertsTicksWithTheTimebase) {
    uint64_t ticks = 3'000'000'000;
    // 125/3 nanoseconds per tick: the ticks are divided by 3 before they are multiplied by 125.
    flplatform::MonotonicClock::SetClockForTests([&ticks] { return ticks; }, {125, 3});
    EXPECT_EQ(125'000u, GetMonotonicTimeMs());
    ticks = 3'000'000'002;  // the remainder of the division is dropped
    EXPECT_EQ(125'000u, GetMonotonicTimeMs());
    // Years of ticks do not overflow.
    ticks = 3'000'000'000'000'000u;
    EXPECT_EQ(125'000'000'000u, GetMonotonicTimeMs());
}

TEST_F(MonotonicTimeTest, SystemClockNeverGoesBack) {
    uint64_t previous = GetMonotonicTimeMs();
    EXPECT_GT(previous, 0u);
    for (int i = 0; i < 1000; ++i) {
        const uint64_t now = GetMonotonicTimeMs();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
