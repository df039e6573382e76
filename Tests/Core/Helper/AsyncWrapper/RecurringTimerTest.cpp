#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "AsyncTestSupport.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/RecurringTimer.h"
#include "Core/Helper/AsyncWrapper/RecurringTimerFactory.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flasynctest;
using boost::posix_time::milliseconds;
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
            milliseconds(intervalMs), false, repeat, fixedRate);
        timer->SetStopHandler([observed] { ++observed->stops; });
        observed->SetTimer(timer);
        if (startNow) timer->Start();
        return timer;
    }

    flasyncwrapper::RecurringTimerFactory m_factory;
    std::shared_ptr<Observed> m_observed;
};

TEST_F(RecurringTimerTest, DriftingTimerWaitsOneIntervalAfterEachTick) {
    const auto start = Clock::now();
    auto timer = Make(100, true, true, false,
                      [](Observed&) { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
    ASSERT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() >= 6; }));
    timer->Stop();
    // Ticks start at 100, 230, 360, 490, 620 and 750 ms at the earliest.
    EXPECT_GE(MillisecondsBetween(start, m_observed->ticks.Times()[5]), 750);
}

TEST_F(RecurringTimerTest, FixedRateTimerKeepsItsGrid) {
    const auto start = Clock::now();
    auto timer = Make(100, true, true, true,
                      [](Observed&) { std::this_thread::sleep_for(std::chrono::milliseconds(80)); });
    ASSERT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() >= 6; }));
    timer->Stop();
    const auto times = m_observed->ticks.Times();
    EXPECT_GE(MillisecondsBetween(start, times[5]), 600);
    // On the grid the sixth tick comes 500 ms after the first; a timer that waits an interval after each
    // tick's work needs at least 5 * (100 + 80) = 900 ms. The margin between them absorbs late wake-ups
    // on a loaded machine or under a sanitizer.
    EXPECT_LT(MillisecondsBetween(times[0], times[5]), 900);
}

TEST_F(RecurringTimerTest, StopInsideTheTickEndsTheTicksAndCallsTheStopHandlerOnce) {
    auto timer = Make(40, true, true, false, [](Observed& observed) {
        if (auto self = observed.Timer()) self->Stop();
    });
    ASSERT_TRUE(WaitUntil([&] { return m_observed->stops == 1; }));
    EXPECT_TRUE(WaitUntil([] { return GetRecurringTimerCountForTests() == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(m_observed->ticks.Count(), 1u);
    EXPECT_EQ(m_observed->stops.load(), 1);
    timer->Stop();  // a second Stop finds no stop handler any more
    EXPECT_EQ(m_observed->stops.load(), 1);
}

TEST_F(RecurringTimerTest, PauseThenStartResumesWithTheSameCallbacks) {
    auto timer = Make(30, true, true, false);
    ASSERT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() >= 2; }));
    timer->Pause();
    EXPECT_TRUE(WaitUntil([] { return GetRecurringTimerCountForTests() == 0; }));
    const size_t paused = m_observed->ticks.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(m_observed->ticks.Count(), paused);
    EXPECT_EQ(m_observed->stops.load(), 0);

    timer->Start();
    EXPECT_EQ(GetRecurringTimerCountForTests(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() >= paused + 2; }));
    timer->Stop();
    EXPECT_EQ(m_observed->stops.load(), 1);
}

TEST_F(RecurringTimerTest, StopThenStartTicksSilently) {
    auto timer = Make(30, true, true, false);
    ASSERT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() >= 1; }));
    timer->Stop();
    EXPECT_EQ(m_observed->stops.load(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const size_t stopped = m_observed->ticks.Count();

    timer->Start();  // scheduled again, but the tick callback is gone
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(m_observed->ticks.Count(), stopped);
    EXPECT_EQ(GetRecurringTimerCountForTests(), 1u);
    timer->Stop();
    EXPECT_EQ(m_observed->stops.load(), 1);
    EXPECT_TRUE(WaitUntil([] { return GetRecurringTimerCountForTests() == 0; }));
}

TEST_F(RecurringTimerTest, SingleShotTimerTicksOnceAndLeavesTheRegistry) {
    std::weak_ptr<IRecurringTimer> watch;
    {
        auto timer = Make(30, true, false, false);
        watch = timer;
        EXPECT_EQ(GetRecurringTimerCountForTests(), 1u);
    }
    ASSERT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() == 1; }));
    EXPECT_TRUE(WaitUntil([] { return GetRecurringTimerCountForTests() == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return watch.expired(); }));  // nothing keeps it alive any more
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(m_observed->ticks.Count(), 1u);
    EXPECT_EQ(m_observed->stops.load(), 0);
}

TEST_F(RecurringTimerTest, StartedTimerLivesOnWithoutOwnersUntilStopAll) {
    std::weak_ptr<IRecurringTimer> watch = Make(20, true, true, false);
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() >= 3; }));

    flasyncwrapper::StopAllRecurringTimers();
    EXPECT_EQ(m_observed->stops.load(), 1);  // called inside StopAllRecurringTimers
    EXPECT_TRUE(WaitUntil([&] { return watch.expired(); }));
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
    const size_t ticks = m_observed->ticks.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(m_observed->ticks.Count(), ticks);
}

TEST_F(RecurringTimerTest, StartAfterStopAllStopsAtOnce) {
    auto running = Make(30, true, true, false);
    flasyncwrapper::StopAllRecurringTimers();
    EXPECT_EQ(m_observed->stops.load(), 1);

    auto other = std::make_shared<Observed>();
    auto late = m_factory.CreateRecurringTimer([other] { other->ticks.Record(); }, milliseconds(10), false,
                                               true, false);
    late->SetStopHandler([other] { ++other->stops; });
    late->Start();
    EXPECT_EQ(other->stops.load(), 1);  // at once, inside Start
    EXPECT_TRUE(WaitUntil([] { return GetRecurringTimerCountForTests() == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(other->ticks.Count(), 0u);

    running->Start();
    EXPECT_EQ(m_observed->stops.load(), 1);  // its stop handler was used up by the first Stop
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
}

TEST_F(RecurringTimerTest, NewIntervalTakesEffectAtTheNextScheduling) {
    auto timer = Make(5000, false, true, false);
    EXPECT_EQ(timer->GetInterval(), milliseconds(5000));
    timer->SetInterval(milliseconds(20));
    EXPECT_EQ(timer->GetInterval(), milliseconds(20));
    timer->Start();
    EXPECT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() >= 3; }, std::chrono::milliseconds(2000)));
    timer->Stop();
}

TEST_F(RecurringTimerTest, FixedRateTimerCatchesUpItsGridAfterPauseAndStart) {
    // The first tick pauses the timer, so its grid stays at the 100 ms expiry.
    auto timer = Make(100, false, true, true, [](Observed& observed) {
        if (observed.ticks.Count() == 1) {
            if (auto self = observed.Timer()) self->Pause();
        }
    });
    // The grid starts when the timer does, so the times are taken from there (making the timer may take
    // a while under a sanitizer).
    const auto start = Clock::now();
    timer->Start();
    ASSERT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() == 1; }));
    std::this_thread::sleep_for(start + std::chrono::milliseconds(650) - Clock::now());
    EXPECT_EQ(m_observed->ticks.Count(), 1u);

    // The expiries 200 to 600 ms lie in the past and fire at once; 700 ms is on time again.
    timer->Start();
    ASSERT_TRUE(WaitUntil([&] { return m_observed->ticks.Count() >= 7; }));
    timer->Stop();
    const auto times = m_observed->ticks.Times();
    EXPECT_LT(MillisecondsBetween(times[1], times[5]), 200);
    EXPECT_GE(MillisecondsBetween(start, times[6]), 700);
}

TEST_F(RecurringTimerTest, StartNeedsSharedOwnership) {
    flasyncwrapper::RecurringTimer timer([] {}, milliseconds(10), true, false);
    EXPECT_THROW(timer.Start(), std::bad_weak_ptr);
    EXPECT_EQ(GetRecurringTimerCountForTests(), 0u);
}

}  // namespace
