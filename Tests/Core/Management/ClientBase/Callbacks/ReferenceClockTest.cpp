#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <memory>

#include "Core/Management/ClientBase/Callbacks/NowFromClockOrSystem.h"
#include "Core/Management/ClientBase/Callbacks/ReferenceClock.h"
#include "Platform/Time/Clock.h"
#include "Support/CoreRuntime.h"

namespace {

using boost::posix_time::milliseconds;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

class FakeTicks : public flclientbase::IDurationTimer {
public:
    uint64_t GetTickCount() override { return tick; }
    uint32_t GetTicksUntilWrap() override { return 0xFFFFFFFFu - static_cast<uint32_t>(tick); }
    uint64_t tick = 0;
};

class ReferenceClockTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeTicks> ticks = std::make_shared<FakeTicks>();
    flclientbase::ReferenceClock clock{ticks};
    const ptime t = time_from_string("2024-03-01 12:00:00.000");
};

TEST_F(ReferenceClockTest, UnsetUntilAReferenceAndAgainAfterReset) {
    EXPECT_TRUE(clock.Now().is_not_a_date_time());
    ticks->tick = 1000;
    clock.SetReference(t);
    EXPECT_EQ(clock.Now(), t);
    clock.Reset();
    EXPECT_TRUE(clock.Now().is_not_a_date_time());
}

TEST_F(ReferenceClockTest, CarriesTheReferenceForwardByTheTicks) {
    ticks->tick = 1000;
    clock.SetReference(t);
    ticks->tick = 1250;
    EXPECT_EQ(clock.Now(), t + milliseconds(250));
}

TEST_F(ReferenceClockTest, TickBelowTheReferenceGivesNoTime) {
    // The 32-bit tick count wrapped after the reference was taken.
    ticks->tick = 0xFFFFFF00u;
    clock.SetReference(t);
    ticks->tick = 0x1'0000'0010u;
    EXPECT_TRUE(clock.Now().is_not_a_date_time());
    ticks->tick = 999;
    EXPECT_TRUE(clock.Now().is_not_a_date_time());
}

TEST_F(ReferenceClockTest, TicksUntilWrapComeFromTheTickSource) {
    ticks->tick = 0x1'0000'0005u;
    EXPECT_EQ(clock.GetTicksUntilWrap(), 0xFFFFFFFAu);
}

class FixedBaseClock : public flclientbase::IFLBaseClock {
public:
    explicit FixedBaseClock(ptime time) : m_time(time) {}
    ptime GetTime() override { return m_time; }
    void Resync() override {}

private:
    ptime m_time;
};

class NowFromClockOrSystemTest : public fltest::CoreRuntime {};

TEST_F(NowFromClockOrSystemTest, ClockAnswerElseSystemUtc) {
    const ptime t = time_from_string("2020-01-02 03:04:05.678");
    EXPECT_EQ(flclientbase::NowFromClockOrSystem(std::make_shared<FixedBaseClock>(t)), t);

    const ptime system = flplatform::Clock::Get().UtcNow();
    ASSERT_NE(system, t);
    EXPECT_EQ(flclientbase::NowFromClockOrSystem(nullptr), system);
    EXPECT_EQ(flclientbase::NowFromClockOrSystem(std::make_shared<FixedBaseClock>(ptime())), system);
}

}  // namespace
