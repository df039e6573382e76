#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/error.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "AsyncTestSupport.h"
#include "Core/Helper/AsyncWrapper/AsioDeadlineTimerFactory.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flasynctest;
using bmilliseconds = boost::posix_time::milliseconds;
using boost::posix_time::ptime;
using flasyncwrapper::IDeadlineTimer;

// The outcomes of the waits of one test, recorded from the worker threads with the monotonic time they
// ran at.
class Outcomes {
public:
    IDeadlineTimer::WaitHandler Handler() {
        return [this](const boost::system::error_code& error) {
            std::lock_guard lock(m_mutex);
            m_errors.push_back(error);
            m_times.push_back(Now());
            m_realTimes.push_back(Clock::now());
            m_onMain.push_back(std::this_thread::get_id() == m_mainThread);
        };
    }
    size_t Count() {
        std::lock_guard lock(m_mutex);
        return m_errors.size();
    }
    boost::system::error_code Error(size_t index) {
        std::lock_guard lock(m_mutex);
        return m_errors.at(index);
    }
    flplatform::MonotonicTime Time(size_t index) {
        std::lock_guard lock(m_mutex);
        return m_times.at(index);
    }
    Clock::time_point RealTime(size_t index) {
        std::lock_guard lock(m_mutex);
        return m_realTimes.at(index);
    }
    bool OnMain(size_t index) {
        std::lock_guard lock(m_mutex);
        return m_onMain.at(index);
    }

private:
    const std::thread::id m_mainThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::vector<boost::system::error_code> m_errors;
    std::vector<flplatform::MonotonicTime> m_times;
    std::vector<Clock::time_point> m_realTimes;
    std::vector<bool> m_onMain;
};

class DeadlineTimerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_factory =
            std::make_unique<flasyncwrapper::AsioDeadlineTimerFactory>(flasyncwrapper::GetGlobalIOService());
        m_outcomes = std::make_shared<Outcomes>();
    }
    void TearDown() override {
        // Every wait has completed before the outcomes go away: the timers of a test are gone by now and
        // the service drains their last handlers when it stops.
        fltest::CoreRuntime::TearDown();
        m_outcomes.reset();
        m_factory.reset();
    }

    // Lets the handlers already handed over run; time does not move.
    void Settle() { Time().Advance(milliseconds(0)); }

    std::unique_ptr<flasyncwrapper::AsioDeadlineTimerFactory> m_factory;
    std::shared_ptr<Outcomes> m_outcomes;
};

TEST_F(DeadlineTimerTest, ExpiryIsNotADateTimeUntilSet) {
    auto timer = m_factory->CreateTimer();
    EXPECT_TRUE(timer->ExpiresAt().is_not_a_date_time());

    const ptime at = Time().UtcNow() + boost::posix_time::hours(1);
    EXPECT_EQ(timer->SetExpiresAt(at), 0u);
    EXPECT_EQ(timer->ExpiresAt(), at);

    EXPECT_EQ(timer->ExpiresFromNow(bmilliseconds(250)), 0u);
    EXPECT_EQ(timer->ExpiresAt(), Time().UtcNow() + bmilliseconds(250));
}

TEST_F(DeadlineTimerTest, WaitCompletesWithSuccessOnAWorkerAtTheExpiry) {
    auto timer = m_factory->CreateSharedTimer();
    EXPECT_EQ(timer.use_count(), 1);
    const auto start = Now();
    timer->ExpiresFromNow(bmilliseconds(60));
    timer->AsyncWait(m_outcomes->Handler());
    Time().Advance(milliseconds(59));
    EXPECT_EQ(m_outcomes->Count(), 0u);
    Time().Advance(milliseconds(1));
    ASSERT_EQ(m_outcomes->Count(), 1u);
    EXPECT_FALSE(m_outcomes->Error(0));
    EXPECT_EQ(MillisecondsBetween(start, m_outcomes->Time(0)), 60);
    EXPECT_FALSE(m_outcomes->OnMain(0));
}

TEST_F(DeadlineTimerTest, PastExpiryCompletesAtOnceWithSuccess) {
    const auto start = Now();
    auto timer = m_factory->CreateTimer();
    timer->SetExpiresAt(Time().UtcNow() - boost::posix_time::seconds(10));
    timer->AsyncWait(m_outcomes->Handler());
    Settle();
    ASSERT_EQ(m_outcomes->Count(), 1u);
    EXPECT_FALSE(m_outcomes->Error(0));
    EXPECT_EQ(m_outcomes->Time(0), start);
}

TEST_F(DeadlineTimerTest, RearmingAPendingWaitAbortsItAndTheNewWaitCompletes) {
    auto timer = m_factory->CreateTimer();
    timer->ExpiresFromNow(boost::posix_time::seconds(30));
    timer->AsyncWait(m_outcomes->Handler());

    const auto start = Now();
    EXPECT_EQ(timer->ExpiresFromNow(bmilliseconds(50)), 1u);
    Settle();
    ASSERT_EQ(m_outcomes->Count(), 1u);
    EXPECT_EQ(m_outcomes->Error(0), boost::asio::error::operation_aborted);
    EXPECT_EQ(m_outcomes->Time(0), start);  // at once, without time passing

    timer->AsyncWait(m_outcomes->Handler());
    Time().Advance(milliseconds(50));
    ASSERT_EQ(m_outcomes->Count(), 2u);
    EXPECT_FALSE(m_outcomes->Error(1));
    EXPECT_EQ(MillisecondsBetween(start, m_outcomes->Time(1)), 50);
    // The first expiry passes without a second call.
    Time().Advance(boost::posix_time::seconds(30));
    EXPECT_EQ(m_outcomes->Count(), 2u);
}

TEST_F(DeadlineTimerTest, SettingTheExpiryAbortsAPendingWait) {
    auto timer = m_factory->CreateTimer();
    timer->ExpiresFromNow(boost::posix_time::seconds(30));
    timer->AsyncWait(m_outcomes->Handler());
    timer->AsyncWait(m_outcomes->Handler());
    EXPECT_EQ(timer->SetExpiresAt(Time().UtcNow() + boost::posix_time::seconds(30)), 2u);
    Settle();
    ASSERT_EQ(m_outcomes->Count(), 2u);
    EXPECT_EQ(m_outcomes->Error(0), boost::asio::error::operation_aborted);
    EXPECT_EQ(m_outcomes->Error(1), boost::asio::error::operation_aborted);
}

TEST_F(DeadlineTimerTest, CancelAbortsEveryPendingWait) {
    auto timer = m_factory->CreateTimer();
    timer->ExpiresFromNow(boost::posix_time::seconds(30));
    timer->AsyncWait(m_outcomes->Handler());
    boost::system::error_code error = boost::asio::error::timed_out;
    EXPECT_EQ(timer->Cancel(error), 1u);
    EXPECT_FALSE(error);
    Settle();
    ASSERT_EQ(m_outcomes->Count(), 1u);
    EXPECT_EQ(m_outcomes->Error(0), boost::asio::error::operation_aborted);

    EXPECT_EQ(timer->Cancel(), 0u);  // nothing pending any more
    timer->AsyncWait(m_outcomes->Handler());
    EXPECT_EQ(timer->Cancel(), 1u);
    Time().Advance(boost::posix_time::seconds(31));
    ASSERT_EQ(m_outcomes->Count(), 2u);
    EXPECT_EQ(m_outcomes->Error(1), boost::asio::error::operation_aborted);
    EXPECT_EQ(Time().PendingWaits(), 0u);
}

TEST_F(DeadlineTimerTest, DestroyingATimerAbortsItsWaitOnce) {
    {
        auto timer = m_factory->CreateTimer();
        timer->ExpiresFromNow(boost::posix_time::seconds(30));
        timer->AsyncWait(m_outcomes->Handler());
    }
    Settle();
    ASSERT_EQ(m_outcomes->Count(), 1u);
    EXPECT_EQ(m_outcomes->Error(0), boost::asio::error::operation_aborted);
    Time().Advance(boost::posix_time::seconds(31));
    EXPECT_EQ(m_outcomes->Count(), 1u);
}

TEST_F(DeadlineTimerTest, FactoryCallMakesIndependentTimers) {
    static_assert(std::is_same_v<decltype(m_factory->CreateTimer()), flasyncwrapper::UniqueDeadlineTimer>);
    flasyncwrapper::DeadlineTimerCreator create = [this] { return m_factory->CreateTimer(); };
    auto first = create();
    auto second = create();
    EXPECT_NE(first.get(), second.get());
    first->ExpiresFromNow(boost::posix_time::seconds(30));
    first->AsyncWait(m_outcomes->Handler());
    second->ExpiresFromNow(bmilliseconds(10));
    second->AsyncWait(m_outcomes->Handler());
    Time().Advance(milliseconds(10));
    ASSERT_EQ(m_outcomes->Count(), 1u);
    EXPECT_FALSE(m_outcomes->Error(0));  // only the short one completed
    first->Cancel();
    Settle();
    ASSERT_EQ(m_outcomes->Count(), 2u);
    EXPECT_EQ(m_outcomes->Error(1), boost::asio::error::operation_aborted);
}

TEST_F(DeadlineTimerTest, AWaitWithoutAnExpiryLastsUntilItIsCancelled) {
    auto timer = m_factory->CreateTimer();
    timer->AsyncWait(m_outcomes->Handler());
    Time().Advance(boost::posix_time::hours(24 * 365));
    EXPECT_EQ(m_outcomes->Count(), 0u);
    timer->SetExpiresAt(boost::posix_time::pos_infin);
    timer->AsyncWait(m_outcomes->Handler());
    Time().Advance(boost::posix_time::hours(24 * 365));
    ASSERT_EQ(m_outcomes->Count(), 1u);  // the first wait, aborted by the new expiry
    EXPECT_EQ(timer->Cancel(), 1u);
    Settle();
    ASSERT_EQ(m_outcomes->Count(), 2u);
    EXPECT_EQ(m_outcomes->Error(1), boost::asio::error::operation_aborted);
}

// A jump of the wall clock moves no pending expiry: the expiry became a monotonic deadline when it was set.
struct WallJump {
    const char* name;
    boost::posix_time::time_duration jump;
};

class DeadlineTimerWallJumpTest : public DeadlineTimerTest, public ::testing::WithParamInterface<WallJump> {};

TEST_P(DeadlineTimerWallJumpTest, TheExpiryStaysFiveSecondsAway) {
    auto timer = m_factory->CreateTimer();
    timer->ExpiresFromNow(boost::posix_time::seconds(5));
    const ptime expiry = timer->ExpiresAt();
    timer->AsyncWait(m_outcomes->Handler());
    Time().SetWallClock(Time().UtcNow() + GetParam().jump);
    Settle();
    EXPECT_EQ(m_outcomes->Count(), 0u);
    Time().Advance(milliseconds(4999));
    EXPECT_EQ(m_outcomes->Count(), 0u);
    Time().Advance(milliseconds(1));
    ASSERT_EQ(m_outcomes->Count(), 1u);
    EXPECT_FALSE(m_outcomes->Error(0));
    EXPECT_EQ(timer->ExpiresAt(), expiry);  // the UTC value that was set
    Time().Advance(boost::posix_time::hours(2));
    EXPECT_EQ(m_outcomes->Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Jumps, DeadlineTimerWallJumpTest,
                         ::testing::Values(WallJump{"HourBack", boost::posix_time::hours(-1)},
                                           WallJump{"HourForward", boost::posix_time::hours(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real clock path: the system clock's waits are asio steady timers.
TEST_F(DeadlineTimerTest, OnTheSystemClockAWaitCompletesAfterItsExpiryAndACancelAtOnce) {
    UseSystemClock();
    auto timer = m_factory->CreateTimer();
    auto cancelled = m_factory->CreateTimer();
    cancelled->ExpiresFromNow(boost::posix_time::seconds(30));
    cancelled->AsyncWait(m_outcomes->Handler());
    const auto start = Clock::now();
    timer->ExpiresFromNow(bmilliseconds(60));
    timer->AsyncWait(m_outcomes->Handler());
    EXPECT_EQ(cancelled->Cancel(), 1u);
    ASSERT_TRUE(Time().RunUntil([&] { return m_outcomes->Count() == 2; }, std::chrono::seconds(10)));
    // The cancelled wait came first, without waiting for its expiry.
    EXPECT_EQ(m_outcomes->Error(0), boost::asio::error::operation_aborted);
    EXPECT_FALSE(m_outcomes->Error(1));
    EXPECT_GE(MillisecondsBetween(start, m_outcomes->RealTime(1)), 60);
    EXPECT_FALSE(m_outcomes->OnMain(1));
}

}  // namespace
