#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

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

}  // namespace
