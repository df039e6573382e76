// The tests' simulated clock: its readings, its steps and its waits.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <boost/asio/error.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Time/Clock.h"
#include "Platform/Time/CountedCall.h"
#include "Platform/Time/SystemClock.h"
#include "Support/SimulatedClock.h"

namespace {

using namespace std::chrono_literals;
using flplatform::MonotonicTime;
using fltest::SimulatedClock;

// An io_context with one thread, so that handlers run in the order they were handed over.
class OneThreadContext {
public:
    OneThreadContext() : m_thread([this] { m_io.run(); }) {}
    ~OneThreadContext() {
        m_guard.reset();
        m_thread.join();
    }
    boost::asio::io_context& Io() { return m_io; }

private:
    boost::asio::io_context m_io;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_guard{
        boost::asio::make_work_guard(m_io)};
    std::thread m_thread;
};

// What the waits' handlers saw: a label, the outcome and the clock's monotonic now.
class Journal {
public:
    flplatform::IClock::WaitHandler Handler(SimulatedClock& clock, std::string label) {
        return [this, &clock, label](const boost::system::error_code& error) {
            std::lock_guard lock(m_mutex);
            m_entries.push_back({label, error, clock.MonotonicNow()});
        };
    }
    struct Entry {
        std::string label;
        boost::system::error_code error;
        MonotonicTime at;
    };
    std::vector<Entry> Entries() {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& entry : Entries()) labels.push_back(entry.label);
        return labels;
    }

private:
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

class SimulatedClockTest : public ::testing::Test {
protected:
    void SetUp() override { flplatform::Clock::InstallForTests(m_clock); }
    void TearDown() override {
        flplatform::Clock::ResetForTests();
        m_clock->DropAllWaits();
    }

    std::shared_ptr<SimulatedClock> m_clock = std::make_shared<SimulatedClock>();
    SimulatedClock& clock = *m_clock;
    OneThreadContext context;
    Journal journal;
};

TEST(SimulatedClockStartTest, StartsAtTheRealReadingsAndStandsStill) {
    const flplatform::SystemClock system;
    const auto utcBefore = system.UtcNow();
    const auto monotonicBefore = system.MonotonicNow();
    SimulatedClock clock;
    const auto utcAfter = system.UtcNow();
    const auto monotonicAfter = system.MonotonicNow();
    const auto utc = clock.UtcNow();
    const auto monotonic = clock.MonotonicNow();
    EXPECT_GE(utc, utcBefore);
    EXPECT_LE(utc, utcAfter);
    EXPECT_GE(monotonic, monotonicBefore);
    EXPECT_LE(monotonic, monotonicAfter);
    std::this_thread::yield();
    EXPECT_EQ(clock.UtcNow(), utc);
    EXPECT_EQ(clock.MonotonicNow(), monotonic);
}

TEST_F(SimulatedClockTest, AdvanceAndSimulateWorkMoveBothClocksSetWallClockOnlyUtc) {
    const auto utc = clock.UtcNow();
    const auto monotonic = clock.MonotonicNow();
    clock.Advance(1500ms);
    EXPECT_EQ(clock.UtcNow() - utc, boost::posix_time::milliseconds(1500));
    EXPECT_EQ(clock.MonotonicNow() - monotonic, 1500ms);
    clock.SimulateWork(boost::posix_time::microseconds(250));
    EXPECT_EQ(clock.UtcNow() - utc, boost::posix_time::microseconds(1500250));
    EXPECT_EQ(clock.MonotonicNow() - monotonic, 1500250us);

    const boost::posix_time::ptime moved = utc - boost::posix_time::hours(5);
    clock.SetWallClock(moved);
    EXPECT_EQ(clock.UtcNow(), moved);
    EXPECT_EQ(clock.MonotonicNow() - monotonic, 1500250us);
    clock.Advance(1ms);
    EXPECT_EQ(clock.UtcNow(), moved + boost::posix_time::milliseconds(1));
}

TEST_F(SimulatedClockTest, EachWaitFiresAtItsOwnDeadlineEqualOnesInTheOrderSet) {
    const MonotonicTime start = clock.MonotonicNow();
    for (const auto& [label, at] : std::vector<std::pair<std::string, std::chrono::milliseconds>>{
             {"c", 30ms}, {"a", 10ms}, {"b1", 20ms}, {"b2", 20ms}, {"late", 100ms}}) {
        clock.WaitUntil(context.Io(), start + at, journal.Handler(clock, label));
    }
    EXPECT_EQ(clock.PendingWaits(), 5u);
    clock.Advance(30ms);
    const auto entries = journal.Entries();
    ASSERT_EQ(journal.Labels(), (std::vector<std::string>{"a", "b1", "b2", "c"}));
    EXPECT_EQ(entries[0].at - start, 10ms);
    EXPECT_EQ(entries[1].at - start, 20ms);
    EXPECT_EQ(entries[2].at - start, 20ms);
    EXPECT_EQ(entries[3].at - start, 30ms);
    for (const auto& entry : entries) EXPECT_FALSE(entry.error);
    EXPECT_EQ(clock.PendingWaits(), 1u);
    EXPECT_EQ(clock.MonotonicNow() - start, 30ms);
}

TEST_F(SimulatedClockTest, WorkAlreadyDoneMovesPastADeadlineButNeverBack) {
    const MonotonicTime start = clock.MonotonicNow();
    SimulatedClock* simulated = &clock;
    // The first handler stands for 50 ms of work; the wait due at 20 ms fires after it, at 50 ms.
    clock.WaitUntil(context.Io(), start + 10ms, [&, simulated](const boost::system::error_code& error) {
        journal.Handler(*simulated, "work")(error);
        simulated->SimulateWork(50ms);
    });
    clock.WaitUntil(context.Io(), start + 20ms, journal.Handler(clock, "due"));
    clock.Advance(40ms);
    const auto entries = journal.Entries();
    ASSERT_EQ(journal.Labels(), (std::vector<std::string>{"work", "due"}));
    EXPECT_EQ(entries[0].at - start, 10ms);
    EXPECT_EQ(entries[1].at - start, 60ms);
    EXPECT_EQ(clock.MonotonicNow() - start, 60ms);  // past the target already
}

TEST_F(SimulatedClockTest, SetWallClockAndSimulateWorkFireNothing) {
    const MonotonicTime start = clock.MonotonicNow();
    clock.WaitUntil(context.Io(), start + 10ms, journal.Handler(clock, "wait"));
    clock.SetWallClock(clock.UtcNow() + boost::posix_time::hours(1));
    clock.SimulateWork(20ms);
    clock.RunUntil([] { return true; });
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_EQ(clock.PendingWaits(), 1u);
    clock.Advance(0ms);  // the deadline passed meanwhile: it fires now
    ASSERT_EQ(journal.Labels(), (std::vector<std::string>{"wait"}));
    EXPECT_EQ(journal.Entries()[0].at - start, 20ms);
}

TEST_F(SimulatedClockTest, DueAndCancelledWaitsAreHandedOverAtOnce) {
    const MonotonicTime start = clock.MonotonicNow();
    auto due = clock.WaitUntil(context.Io(), start, journal.Handler(clock, "due"));
    auto cancelled = clock.WaitUntil(context.Io(), start + 1h, journal.Handler(clock, "cancelled"));
    EXPECT_FALSE(due->Cancel());
    EXPECT_TRUE(cancelled->Cancel());
    EXPECT_FALSE(cancelled->Cancel());
    clock.Advance(0ms);  // lets the handed-over handlers run
    const auto entries = journal.Entries();
    ASSERT_EQ(journal.Labels(), (std::vector<std::string>{"due", "cancelled"}));
    EXPECT_FALSE(entries[0].error);
    EXPECT_EQ(entries[1].error, boost::asio::error::operation_aborted);
    EXPECT_EQ(entries[1].at, start);
    clock.Advance(2h);
    EXPECT_EQ(journal.Entries().size(), 2u);
}

TEST_F(SimulatedClockTest, DroppedWaitsNeverRunAndReleaseWhatTheyHold) {
    OneThreadContext other;
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    const MonotonicTime start = clock.MonotonicNow();
    auto wait = clock.WaitUntil(other.Io(), start + 10ms, [held](const boost::system::error_code&) {});
    clock.WaitUntil(context.Io(), start + 10ms, journal.Handler(clock, "kept"));
    held.reset();
    clock.DropWaits(other.Io());
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(wait->Cancel());
    clock.Advance(10ms);
    EXPECT_EQ(journal.Labels(), (std::vector<std::string>{"kept"}));
}

TEST_F(SimulatedClockTest, AWaitOutlivingItsClockCancelsNothing) {
    auto own = std::make_shared<SimulatedClock>();
    auto wait = own->WaitUntil(context.Io(), own->MonotonicNow() + 10ms, journal.Handler(*own, "never"));
    own.reset();
    EXPECT_FALSE(wait->Cancel());
    clock.Advance(0ms);
    EXPECT_TRUE(journal.Entries().empty());
}

TEST_F(SimulatedClockTest, OnTheMainThreadAdvancePumpsTheMainLoopElsewhereItDoesNotWaitForIt) {
    flplatform::MainLoop::Main().ResetForTests();
    bool ran = false;
    flplatform::MainLoop::Main().Post([&] { ran = true; });
    std::thread([this] { clock.Advance(5ms); }).join();
    EXPECT_FALSE(ran);
    clock.Advance(0ms);
    EXPECT_TRUE(ran);
}

TEST_F(SimulatedClockTest, RunUntilFailsAtItsLimit) {
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(clock.RunUntil([] { return false; }, 20ms)),
                            "RunUntil: the condition did not hold within 20 ms");
}

TEST(SimulatedClockLimitTest, AdvanceFailsOnHandlersThatDoNotFinishNamingTheirCount) {
    auto clock = std::make_shared<SimulatedClock>(50ms);
    flplatform::Clock::InstallForTests(clock);
    {
        OneThreadContext context;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        boost::asio::post(context.Io(), flplatform::MakeCounted([released] { released.wait(); }));
        EXPECT_NONFATAL_FAILURE(clock->Advance(1s), "Advance: 1 counted handler(s)");
        release.set_value();
    }
    flplatform::Clock::ResetForTests();
}

}  // namespace
