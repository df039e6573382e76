#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/error.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "AsyncTestSupport.h"
#include "Core/Helper/AsyncWrapper/AsioDeadlineTimerFactory.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flasynctest;
using boost::posix_time::microsec_clock;
using boost::posix_time::milliseconds;
using boost::posix_time::ptime;
using flasyncwrapper::IDeadlineTimer;

// The outcomes of the waits of one test, recorded from the worker threads.
class Outcomes {
public:
    IDeadlineTimer::WaitHandler Handler() {
        return [this](const boost::system::error_code& error) {
            std::lock_guard lock(m_mutex);
            m_errors.push_back(error);
            m_times.push_back(Clock::now());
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
    Clock::time_point Time(size_t index) {
        std::lock_guard lock(m_mutex);
        return m_times.at(index);
    }
    bool OnMain(size_t index) {
        std::lock_guard lock(m_mutex);
        return m_onMain.at(index);
    }

private:
    const std::thread::id m_mainThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::vector<boost::system::error_code> m_errors;
    std::vector<Clock::time_point> m_times;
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

    std::unique_ptr<flasyncwrapper::AsioDeadlineTimerFactory> m_factory;
    std::shared_ptr<Outcomes> m_outcomes;
};

TEST_F(DeadlineTimerTest, ExpiryIsNotADateTimeUntilSet) {
    auto timer = m_factory->CreateTimer();
    EXPECT_TRUE(timer->ExpiresAt().is_not_a_date_time());

    const ptime at = microsec_clock::universal_time() + boost::posix_time::hours(1);
    EXPECT_EQ(timer->SetExpiresAt(at), 0u);
    EXPECT_EQ(timer->ExpiresAt(), at);

    const ptime before = microsec_clock::universal_time();
    EXPECT_EQ(timer->ExpiresFromNow(milliseconds(250)), 0u);
    const ptime after = microsec_clock::universal_time();
    EXPECT_GE(timer->ExpiresAt(), before + milliseconds(250));
    EXPECT_LE(timer->ExpiresAt(), after + milliseconds(250));
}

TEST_F(DeadlineTimerTest, WaitCompletesWithSuccessOnAWorkerAfterTheExpiry) {
    auto timer = m_factory->CreateSharedTimer();
    EXPECT_EQ(timer.use_count(), 1);
    const auto start = Clock::now();
    timer->ExpiresFromNow(milliseconds(60));
    timer->AsyncWait(m_outcomes->Handler());
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 1; }));
    EXPECT_FALSE(m_outcomes->Error(0));
    EXPECT_GE(MillisecondsBetween(start, m_outcomes->Time(0)), 60);
    EXPECT_FALSE(m_outcomes->OnMain(0));
}

TEST_F(DeadlineTimerTest, PastExpiryCompletesAtOnceWithSuccess) {
    auto timer = m_factory->CreateTimer();
    timer->SetExpiresAt(microsec_clock::universal_time() - boost::posix_time::seconds(10));
    timer->AsyncWait(m_outcomes->Handler());
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 1; }, std::chrono::milliseconds(1000)));
    EXPECT_FALSE(m_outcomes->Error(0));
}

TEST_F(DeadlineTimerTest, RearmingAPendingWaitAbortsItAndTheNewWaitCompletes) {
    auto timer = m_factory->CreateTimer();
    timer->ExpiresFromNow(boost::posix_time::seconds(30));
    timer->AsyncWait(m_outcomes->Handler());

    const auto start = Clock::now();
    EXPECT_EQ(timer->ExpiresFromNow(milliseconds(50)), 1u);
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 1; }));
    EXPECT_EQ(m_outcomes->Error(0), boost::asio::error::operation_aborted);

    timer->AsyncWait(m_outcomes->Handler());
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 2; }));
    EXPECT_FALSE(m_outcomes->Error(1));
    EXPECT_GE(MillisecondsBetween(start, m_outcomes->Time(1)), 50);
}

TEST_F(DeadlineTimerTest, SettingTheExpiryAbortsAPendingWait) {
    auto timer = m_factory->CreateTimer();
    timer->ExpiresFromNow(boost::posix_time::seconds(30));
    timer->AsyncWait(m_outcomes->Handler());
    timer->AsyncWait(m_outcomes->Handler());
    EXPECT_EQ(timer->SetExpiresAt(microsec_clock::universal_time() + boost::posix_time::seconds(30)), 2u);
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 2; }));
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
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 1; }));
    EXPECT_EQ(m_outcomes->Error(0), boost::asio::error::operation_aborted);

    EXPECT_EQ(timer->Cancel(), 0u);  // nothing pending any more
    timer->AsyncWait(m_outcomes->Handler());
    EXPECT_EQ(timer->Cancel(), 1u);
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 2; }));
    EXPECT_EQ(m_outcomes->Error(1), boost::asio::error::operation_aborted);
}

TEST_F(DeadlineTimerTest, DestroyingATimerAbortsItsWaitOnce) {
    {
        auto timer = m_factory->CreateTimer();
        timer->ExpiresFromNow(boost::posix_time::seconds(30));
        timer->AsyncWait(m_outcomes->Handler());
    }
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 1; }));
    EXPECT_EQ(m_outcomes->Error(0), boost::asio::error::operation_aborted);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
    second->ExpiresFromNow(milliseconds(10));
    second->AsyncWait(m_outcomes->Handler());
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 1; }));
    EXPECT_FALSE(m_outcomes->Error(0));  // only the short one completed
    first->Cancel();
    ASSERT_TRUE(WaitUntil([&] { return m_outcomes->Count() == 2; }));
    EXPECT_EQ(m_outcomes->Error(1), boost::asio::error::operation_aborted);
}

}  // namespace
