#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AsyncTestSupport.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/RecurringTimer.h"
#include "Core/Helper/AsyncWrapper/RecurringTimerFactory.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flasynctest;
using bmilliseconds = boost::posix_time::milliseconds;
using flasyncwrapper::GetRecurringTimerCountForTests;
using flasyncwrapper::IRecurringTimer;

// What the callbacks of one timer saw; shared with them, since they may run after the test body.
struct Observed {
    TimeLog ticks;
    std::atomic<int> stops{0};
    std::mutex mutex;
    std::weak_ptr<IRecurringTimer> timer;  // for callbacks that act on their own timer

    std::shared_ptr<IRecurringTimer> Timer() {
        std::lock_guard lock(mutex);
        return timer.lock();
    }
    void SetTimer(const std::shared_ptr<IRecurringTimer>& value) {
        std::lock_guard lock(mutex);
        timer = value;
    }
};

class RecurringTimerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_observed = std::make_shared<Observed>();
    }

    // A timer whose tick records its time (and then runs `extra`) and whose stop handler counts.
    std::shared_ptr<IRecurringTimer> Make(long intervalMs, bool startNow, bool repeat, bool fixedRate,
                                          std::function<void(Observed&)> extra = {}) {
        auto observed = m_observed;
        std::shared_ptr<IRecurringTimer> timer = m_factory.CreateRecurringTimer(
            [observed, extra] {
                observed->ticks.Record();
                if (extra) extra(*observed);
            },
            bmilliseconds(intervalMs), false, repeat, fixedRate);
        timer->SetStopHandler([observed] { ++observed->stops; });
        observed->SetTimer(timer);
        if (startNow) timer->Start();
        return timer;
    }

    flasyncwrapper::RecurringTimerFactory m_factory;
    std::shared_ptr<Observed> m_observed;
};

// A 100 ms timer whose tick reads now and then stands for 30 ms of work.
struct Stepping {
    const char* name;
    bool fixedRate;
    std::vector<long long> ticks;  // ms after the start
};

void PrintTo(const Stepping& stepping, std::ostream* out) { *out << stepping.name; }

class RecurringTimerSteppingTest : public RecurringTimerTest,
                                   public ::testing::WithParamInterface<Stepping> {};

TEST_P(RecurringTimerSteppingTest, TicksFallDueAtTheirTimes) {
    const Stepping& row = GetParam();
    const auto start = Now();
    fltest::SimulatedClock* clock = &Time();
    auto timer =
        Make(100, true, true, row.fixedRate, [clock](Observed&) { clock->SimulateWork(milliseconds(30)); });
    const long long sixth = row.ticks.back();
    Time().Advance(milliseconds(sixth - 1));
    const std::vector<long long> firstFive(row.ticks.begin(), row.ticks.end() - 1);
    EXPECT_EQ(m_observed->ticks.MillisecondsSince(start), firstFive);
    Time().Advance(milliseconds(1));
    EXPECT_EQ(m_observed->ticks.MillisecondsSince(start), row.ticks);
    timer->Stop();
}

INSTANTIATE_TEST_SUITE_P(Rows, RecurringTimerSteppingTest,
                         ::testing::Values(
                             // Each tick is one interval after the previous one ended.
                             Stepping{"NotFixedRate", false, {100, 230, 360, 490, 620, 750}},
                             // The grid stays at multiples of the interval.
                             Stepping{"FixedRate", true, {100, 200, 300, 400, 500, 600}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixed-rate grid lives on the monotonic clock: a wall-clock jump neither bursts nor stalls it.
class RecurringTimerWallJumpTest : public RecurringTimerTest,
                                   public ::testing::WithParamInterface<boost::posix_time::time_duration> {};

TEST_P(RecurringTimerWallJumpTest, FixedRateTimerTicksOncePerIntervalAfterTheJump) {
    auto timer = Make(100, true, true, true);
    Time().Advance(milliseconds(300));
    ASSERT_EQ(m_observed->ticks.Count(), 3u);
    Time().SetWallClock(Time().UtcNow() + GetParam());
    Time().Advance(milliseconds(100));
    EXPECT_EQ(m_observed->ticks.Count(), 4u);
    timer->Stop();
}

INSTANTIATE_TEST_SUITE_P(Jumps, RecurringTimerWallJumpTest,
                         ::testing::Values(boost::posix_time::hours(1), boost::posix_time::hours(-1)),
                         [](const auto& info) {
                             return info.param.is_negative() ? "HourBack" : "HourForward";
                         });

TEST_F(RecurringTimerTest, StopInsideTheTickEndsTheTicksAndCallsTheStopHandlerOnce) {
    auto timer = Make(40, true, true, false, [](Observed& observed) {
        if (auto self = observed.Timer()) self->Stop();
    });
    Time().Advance(milliseconds(40));
    EXPECT_EQ(m_observed->stops.load(), 1);
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
    Time().Advance(milliseconds(200));
    EXPECT_EQ(m_observed->ticks.Count(), 1u);
    EXPECT_EQ(m_observed->stops.load(), 1);
    timer->Stop();  // a second Stop finds no stop handler any more
    EXPECT_EQ(m_observed->stops.load(), 1);
}

TEST_F(RecurringTimerTest, PauseThenStartResumesWithTheSameCallbacks) {
    auto timer = Make(30, true, true, false);
    Time().Advance(milliseconds(60));
    ASSERT_EQ(m_observed->ticks.Count(), 2u);
    timer->Pause();
    Time().Advance(milliseconds(0));  // the aborted wait takes the timer out of the registry
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
    Time().Advance(milliseconds(150));
    EXPECT_EQ(m_observed->ticks.Count(), 2u);
    EXPECT_EQ(m_observed->stops.load(), 0);

    timer->Start();
    EXPECT_EQ(GetRecurringTimerCountForTests(), 1u);
    Time().Advance(milliseconds(60));
    EXPECT_EQ(m_observed->ticks.Count(), 4u);
    timer->Stop();
    EXPECT_EQ(m_observed->stops.load(), 1);
}

TEST_F(RecurringTimerTest, StopThenStartTicksSilently) {
    auto timer = Make(30, true, true, false);
    Time().Advance(milliseconds(30));
    ASSERT_EQ(m_observed->ticks.Count(), 1u);
    timer->Stop();
    EXPECT_EQ(m_observed->stops.load(), 1);
    Time().Advance(milliseconds(50));
    EXPECT_EQ(m_observed->ticks.Count(), 1u);

    timer->Start();  // scheduled again, but the tick callback is gone
    Time().Advance(milliseconds(200));
    EXPECT_EQ(m_observed->ticks.Count(), 1u);
    EXPECT_EQ(GetRecurringTimerCountForTests(), 1u);
    timer->Stop();
    EXPECT_EQ(m_observed->stops.load(), 1);
    Time().Advance(milliseconds(0));
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
}

TEST_F(RecurringTimerTest, SingleShotTimerTicksOnceAndLeavesTheRegistry) {
    std::weak_ptr<IRecurringTimer> watch;
    {
        auto timer = Make(30, true, false, false);
        watch = timer;
        EXPECT_EQ(GetRecurringTimerCountForTests(), 1u);
    }
    Time().Advance(milliseconds(30));
    EXPECT_EQ(m_observed->ticks.Count(), 1u);
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
    EXPECT_TRUE(watch.expired());  // nothing keeps it alive any more
    Time().Advance(milliseconds(100));
    EXPECT_EQ(m_observed->ticks.Count(), 1u);
    EXPECT_EQ(m_observed->stops.load(), 0);
}

TEST_F(RecurringTimerTest, StartedTimerLivesOnWithoutOwnersUntilStopAll) {
    std::weak_ptr<IRecurringTimer> watch = Make(20, true, true, false);
    ASSERT_FALSE(watch.expired());
    Time().Advance(milliseconds(60));
    EXPECT_EQ(m_observed->ticks.Count(), 3u);

    flasyncwrapper::StopAllRecurringTimers();
    EXPECT_EQ(m_observed->stops.load(), 1);  // called inside StopAllRecurringTimers
    Time().Advance(milliseconds(0));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
    Time().Advance(milliseconds(100));
    EXPECT_EQ(m_observed->ticks.Count(), 3u);
}

TEST_F(RecurringTimerTest, StartAfterStopAllStopsAtOnce) {
    auto running = Make(30, true, true, false);
    flasyncwrapper::StopAllRecurringTimers();
    EXPECT_EQ(m_observed->stops.load(), 1);

    auto other = std::make_shared<Observed>();
    auto late = m_factory.CreateRecurringTimer([other] { other->ticks.Record(); }, bmilliseconds(10), false,
                                               true, false);
    late->SetStopHandler([other] { ++other->stops; });
    late->Start();
    EXPECT_EQ(other->stops.load(), 1);  // at once, inside Start
    Time().Advance(milliseconds(100));
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
    EXPECT_EQ(other->ticks.Count(), 0u);

    running->Start();
    EXPECT_EQ(m_observed->stops.load(), 1);  // its stop handler was used up by the first Stop
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
}

TEST_F(RecurringTimerTest, NewIntervalTakesEffectAtTheNextScheduling) {
    const auto start = Now();
    auto timer = Make(5000, false, true, false);
    EXPECT_EQ(timer->GetInterval(), bmilliseconds(5000));
    timer->SetInterval(bmilliseconds(20));
    EXPECT_EQ(timer->GetInterval(), bmilliseconds(20));
    timer->Start();
    Time().Advance(milliseconds(60));
    EXPECT_EQ(m_observed->ticks.MillisecondsSince(start), (std::vector<long long>{20, 40, 60}));
    timer->Stop();
}

TEST_F(RecurringTimerTest, FixedRateTimerCatchesUpItsGridAfterPauseAndStart) {
    const auto start = Now();
    // The first tick pauses the timer, so its grid stays at the 100 ms expiry.
    auto timer = Make(100, true, true, true, [](Observed& observed) {
        if (observed.ticks.Count() == 1) {
            if (auto self = observed.Timer()) self->Pause();
        }
    });
    Time().Advance(milliseconds(650));
    EXPECT_EQ(m_observed->ticks.Count(), 1u);

    // The expiries 200 to 600 ms lie in the past and fire at once; 700 ms is on time again.
    timer->Start();
    Time().Advance(milliseconds(0));
    EXPECT_EQ(m_observed->ticks.MillisecondsSince(start),
              (std::vector<long long>{100, 650, 650, 650, 650, 650}));
    Time().Advance(milliseconds(49));
    EXPECT_EQ(m_observed->ticks.Count(), 6u);
    Time().Advance(milliseconds(1));
    EXPECT_EQ(m_observed->ticks.MillisecondsSince(start).back(), 700);
    timer->Stop();
}

TEST_F(RecurringTimerTest, StartNeedsSharedOwnership) {
    flasyncwrapper::RecurringTimer timer([] {}, bmilliseconds(10), true, false);
    EXPECT_THROW(timer.Start(), std::bad_weak_ptr);
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
}

TEST(RecurringTimerFactoryInstanceTest, OneProcessWideFactoryUntilDestroyed) {
    const auto first = flasyncwrapper::RecurringTimerFactory::GetInstance();
    EXPECT_EQ(flasyncwrapper::RecurringTimerFactory::GetInstance(), first);
    const std::weak_ptr<flasyncwrapper::RecurringTimerFactory> weakFirst = first;

    flasyncwrapper::RecurringTimerFactory::Destroy();
    // A copy taken before stays valid; the next request makes a new factory.
    EXPECT_FALSE(weakFirst.expired());
    const auto second = flasyncwrapper::RecurringTimerFactory::GetInstance();
    EXPECT_NE(second, first);
    flasyncwrapper::RecurringTimerFactory::Destroy();
}

}  // namespace
