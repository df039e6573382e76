// The process-wide clock and its system implementation: the real clock path.

#include <gtest/gtest.h>

#include <boost/asio/error.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Time/Clock.h"
#include "Platform/Time/SystemClock.h"
#include "Support/CoreRuntime.h"
#include "Support/SimulatedClock.h"

namespace {

using flplatform::Clock;
using flplatform::SystemClock;

TEST(ClockTest, TheSystemClockIsInForceUnlessATestInstallsAnother) {
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Get()), nullptr);
    auto simulated = std::make_shared<fltest::SimulatedClock>();
    Clock::InstallForTests(simulated);
    EXPECT_EQ(&Clock::Get(), simulated.get());
    EXPECT_EQ(fltest::SimulatedClock::Installed(), simulated.get());
    Clock::ResetForTests();
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Get()), nullptr);
    EXPECT_EQ(fltest::SimulatedClock::Installed(), nullptr);
    EXPECT_EQ(simulated.use_count(), 1);  // the reset released it
}

TEST(ClockTest, SystemClockReadsTheSystemsClocks) {
    const SystemClock clock;
    const std::time_t before = std::time(nullptr);
    const boost::posix_time::ptime utc = clock.UtcNow();
    const std::time_t after = std::time(nullptr);
    const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    EXPECT_GE((utc - epoch).total_seconds(), before);
    EXPECT_LE((utc - epoch).total_seconds(), after);

    // The monotonic clock is the one steady_clock reads, and it never goes back.
    const auto steadyBefore = std::chrono::steady_clock::now();
    flplatform::MonotonicTime previous = clock.MonotonicNow();
    EXPECT_GE(previous, steadyBefore);
    for (int i = 0; i < 1000; ++i) {
        const flplatform::MonotonicTime now = clock.MonotonicNow();
        ASSERT_GE(now, previous);
        previous = now;
    }
    EXPECT_LE(previous, std::chrono::steady_clock::now());
}

// The system clock's waits on a running io_context, the way the core's timers use them.
class SystemClockWaitTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        UseSystemClock();
        m_service = std::make_unique<RunningContext>();
    }
    void TearDown() override {
        m_service.reset();
        CoreRuntime::TearDown();
    }

    // An io_context run by a thread of its own.
    struct RunningContext {
        boost::asio::io_context io;
        std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard{
            boost::asio::make_work_guard(io)};
        std::thread thread{[this] { io.run(); }};
        ~RunningContext() {
            guard.reset();
            thread.join();
        }
    };

    void Record(const boost::system::error_code& error) {
        std::lock_guard lock(m_mutex);
        m_errors.push_back(error);
        m_at.push_back(std::chrono::steady_clock::now());
    }
    std::size_t Count() {
        std::lock_guard lock(m_mutex);
        return m_errors.size();
    }

    std::unique_ptr<RunningContext> m_service;
    std::mutex m_mutex;
    std::vector<boost::system::error_code> m_errors;
    std::vector<std::chrono::steady_clock::time_point> m_at;
};

TEST_F(SystemClockWaitTest, AWaitCompletesAtItsDeadlineAndACancelledOneAtOnce) {
    SystemClock clock;
    const auto start = clock.MonotonicNow();
    auto cancelled = clock.WaitUntil(m_service->io, start + std::chrono::hours(1),
                                     [this](const boost::system::error_code& e) { Record(e); });
    auto timed = clock.WaitUntil(m_service->io, start + std::chrono::milliseconds(60),
                                 [this](const boost::system::error_code& e) { Record(e); });
    EXPECT_TRUE(cancelled->Cancel());
    EXPECT_FALSE(cancelled->Cancel());  // once only
    ASSERT_TRUE(Time().RunUntil([&] { return Count() == 2; }, std::chrono::seconds(10)));
    std::lock_guard lock(m_mutex);
    EXPECT_EQ(m_errors[0], boost::asio::error::operation_aborted);
    EXPECT_FALSE(m_errors[1]);
    EXPECT_GE(m_at[1], start + std::chrono::milliseconds(60));
    EXPECT_FALSE(timed->Cancel());  // completed already
}

TEST_F(SystemClockWaitTest, ADeadlineAlreadyReachedCompletesAtOnce) {
    SystemClock clock;
    clock.WaitUntil(m_service->io, clock.MonotonicNow() - std::chrono::seconds(1),
                    [this](const boost::system::error_code& e) { Record(e); });
    ASSERT_TRUE(Time().RunUntil([&] { return Count() == 1; }, std::chrono::seconds(10)));
    std::lock_guard lock(m_mutex);
    EXPECT_FALSE(m_errors[0]);
}

}  // namespace
