#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "Core/Management/ClientBase/Callbacks/DurationClock.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientbase::DurationClock;
using namespace std::chrono_literals;

class DurationClockTest : public fltest::CoreRuntime {};

TEST_F(DurationClockTest, FollowsTheProcessClockInMilliseconds) {
    DurationClock clock;
    const uint64_t before = clock.GetTickCount();
    Time().Advance(1500ms);
    const uint64_t after = clock.GetTickCount();
    EXPECT_EQ(after - before, 1500u);
    EXPECT_EQ(clock.GetTicksUntilWrap() + static_cast<uint32_t>(after), 0xFFFFFFFFu);
}

TEST_F(DurationClockTest, FormatSecondsSince) {
    struct Case {
        std::chrono::milliseconds elapsed;
        const wchar_t* text;
    };
    for (const Case& c : {Case{0ms, L"0:00"}, Case{999ms, L"0:00"}, Case{65s, L"1:05"},
                          Case{3661s, L"1:01:01"}, Case{100h, L"100:00:00"}}) {
        SCOPED_TRACE(c.text);
        const auto tick = static_cast<uint32_t>(DurationClock().GetTickCount());
        Time().Advance(c.elapsed);
        EXPECT_EQ(DurationClock::FormatSecondsSince(tick), c.text);
    }
}

TEST_F(DurationClockTest, FormatSecondsSinceCountsAcrossTheWrap) {
    DurationClock clock;
    // Up to two seconds before the 32-bit tick count wraps, then five seconds on, across the wrap.
    Time().Advance(std::chrono::milliseconds(clock.GetTicksUntilWrap()) - 2000ms);
    const auto start = static_cast<uint32_t>(clock.GetTickCount());
    Time().Advance(5s);
    ASSERT_LT(static_cast<uint32_t>(clock.GetTickCount()), start) << "the count wrapped";
    EXPECT_EQ(DurationClock::FormatSecondsSince(start), L"0:05");
}

}  // namespace
