// The wrapper's timers and queues on the tests' simulated clock: the timer rules without waiting for time,
// Advance waiting for every kind of counted work, and Advance refused inside a handler.

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AsyncTestSupport.h"
#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"
#include "Core/Helper/AsyncWrapper/AsioIOServiceRef.h"
#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/BasicIOService.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Retry/RetryHandle.h"
#include "Core/Helper/Threading/SingleShotTimerRegistrar.h"
#include "Platform/MainQueue/BackgroundQueue.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flasynctest;
using bmilliseconds = boost::posix_time::milliseconds;
using flasyncwrapper::AsioDeadlineTimer;
using flasyncwrapper::AsioStrand;
using flasyncwrapper::GetGlobalIOService;

// What the handlers of one case saw, from any thread.
class Seen {
public:
    void Add(const std::string& what) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(what);
        m_times.push_back(Now());
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::vector<flplatform::MonotonicTime> Times() const {
        std::lock_guard lock(m_mutex);
        return m_times;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::vector<flplatform::MonotonicTime> m_times;
};

std::string Outcome(const boost::system::error_code& error) {
    return error == boost::asio::error::operation_aborted ? "aborted" : error ? error.message() : "success";
}

// A retry handle that retries every failure.
class RetryEverything : public flhelper::RetryHandle {
public:
    using RetryHandle::RetryHandle;

protected:
    bool IsRetryable(const boost::system::error_code&, const flhelper::BCommand&) override { return true; }
};

class SimulatedTimeTest : public fltest::CoreRuntime {
protected:
    // The main thread's view after time moved: what ran, and when.
    std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
};

// --- The timer rules
// ----------------------------------------------------------------------------------------

struct TimerRule {
    const char* name;
    // Sets the case up; `seen` gets one event per handler call.
    std::function<void(fltest::SimulatedClock& clock, const std::shared_ptr<Seen>& seen,
                       std::vector<std::shared_ptr<void>>& keep)>
        run;
};

void PrintTo(const TimerRule& rule, std::ostream* out) { *out << rule.name; }

class TimerRulesTest : public SimulatedTimeTest, public ::testing::WithParamInterface<TimerRule> {};

TEST_P(TimerRulesTest, HoldsOnSimulatedTime) {
    std::vector<std::shared_ptr<void>> keep;
    GetParam().run(Time(), m_seen, keep);
    keep.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TimerRulesTest,
    ::testing::Values(
        TimerRule{"CancelledWaitAbortsAtOnceAndNeverFires",
                  [](fltest::SimulatedClock& clock, const std::shared_ptr<Seen>& seen,
                     std::vector<std::shared_ptr<void>>&) {
                      const auto start = Now();
                      AsioDeadlineTimer timer(GetGlobalIOService());
                      timer.ExpiresFromNow(boost::posix_time::seconds(5));
                      timer.AsyncWait([seen](const boost::system::error_code& e) { seen->Add(Outcome(e)); });
                      EXPECT_EQ(timer.Cancel(), 1u);
                      ASSERT_TRUE(clock.RunUntil([&] { return seen->Events().size() == 1; }));
                      EXPECT_EQ(seen->Events(), (std::vector<std::string>{"aborted"}));
                      EXPECT_EQ(seen->Times().front(), start);
                      clock.Advance(boost::posix_time::seconds(6));
                      EXPECT_EQ(seen->Events().size(), 1u);
                  }},
        TimerRule{"ZeroExpiryCompletesAtOnce",
                  [](fltest::SimulatedClock& clock, const std::shared_ptr<Seen>& seen,
                     std::vector<std::shared_ptr<void>>& keep) {
                      const auto start = Now();
                      auto timer = std::make_shared<AsioDeadlineTimer>(GetGlobalIOService());
                      keep.push_back(timer);
                      timer->ExpiresFromNow(bmilliseconds(0));
                      timer->AsyncWait([seen](const boost::system::error_code& e) { seen->Add(Outcome(e)); });
                      ASSERT_TRUE(clock.RunUntil([&] { return seen->Events().size() == 1; }));
                      EXPECT_EQ(seen->Events(), (std::vector<std::string>{"success"}));
                      EXPECT_EQ(seen->Times().front(), start);
                  }},
        TimerRule{"CancelledRegistrarCallsNothing",
                  [](fltest::SimulatedClock& clock, const std::shared_ptr<Seen>& seen,
                     std::vector<std::shared_ptr<void>>&) {
                      flhelper::SingleShotTimerRegistrar registrar;
                      registrar.RegisterTimer([seen] { seen->Add("tick"); }, boost::posix_time::seconds(5));
                      registrar.CancelTimers();
                      clock.Advance(boost::posix_time::seconds(5));
                      EXPECT_TRUE(seen->Events().empty());
                  }},
        TimerRule{"RetryHandleResendsAfterItsDelay",
                  [](fltest::SimulatedClock& clock, const std::shared_ptr<Seen>& seen,
                     std::vector<std::shared_ptr<void>>& keep) {
                      // Every attempt fails; the one retry waits 2 s.
                      auto handle = std::make_shared<RetryEverything>(
                          [seen](const uint32_t&, const flhelper::BCommand&,
                                 flhelper::RetryHandle::SendCompletion completion) {
                              seen->Add("send");
                              completion(boost::asio::error::timed_out, flhelper::BCommand());
                          },
                          9, flhelper::BCommand(7, 4),
                          [seen](const boost::system::error_code&, const flhelper::BCommand&,
                                 const std::shared_ptr<flhelper::RetryHandle>&) { seen->Add("done"); },
                          1, GetGlobalIOService(), boost::posix_time::seconds(2));
                      keep.push_back(handle);
                      handle->Start();
                      clock.Advance(std::chrono::milliseconds(1999));
                      EXPECT_EQ(seen->Events(), (std::vector<std::string>{"send"}));
                      clock.Advance(std::chrono::milliseconds(1));
                      EXPECT_EQ(seen->Events(), (std::vector<std::string>{"send", "send", "done"}));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Advance waits for the work that its timers start
// --------------------------------------------------------

// A chain of hops through one kind of counted work: long enough that an Advance that did not wait for the
// counted work would return before its end.
constexpr int kHops = 20;

struct WorkKind {
    const char* name;
    // Called on a worker by a 10 ms timer; hands `done` to the kind of work under test.
    std::function<void(std::function<void()> done)> start;
    // How long the test advances, and the time the last handler sees.
    int advanceMs = 10;
};

void PrintTo(const WorkKind& kind, std::ostream* out) { *out << kind.name; }

// Runs `done` after `hops` further hops through `hop`.
void Chain(const std::function<void(std::function<void()>)>& hop, int hops, std::function<void()> done) {
    if (hops == 0) {
        done();
        return;
    }
    hop([hop, hops, done = std::move(done)]() mutable { Chain(hop, hops - 1, std::move(done)); });
}

std::shared_ptr<AsioStrand> NewStrand() { return std::make_shared<AsioStrand>(GetGlobalIOService()); }

class AdvanceWaitsTest : public SimulatedTimeTest, public ::testing::WithParamInterface<WorkKind> {};

TEST_P(AdvanceWaitsTest, TheHandlerRanAtTheExpiryThatStartedIt) {
    const WorkKind& kind = GetParam();
    const auto start = Now();
    auto seen = m_seen;
    AsioDeadlineTimer timer(GetGlobalIOService());
    timer.ExpiresFromNow(bmilliseconds(10));
    timer.AsyncWait([seen, start = kind.start](const boost::system::error_code&) {
        start([seen] { seen->Add("ran"); });
    });
    Time().Advance(std::chrono::milliseconds(kind.advanceMs - 1));
    EXPECT_TRUE(m_seen->Events().empty());
    Time().Advance(std::chrono::milliseconds(1));
    ASSERT_EQ(m_seen->Events(), (std::vector<std::string>{"ran"}));
    EXPECT_EQ(MillisecondsBetween(start, m_seen->Times().front()), kind.advanceMs);
}

// A timer on a service of its own, not the process-wide one.
TEST_F(SimulatedTimeTest, AdvanceWaitsForATimerOfAPrivateService) {
    const auto start = Now();
    auto service = std::make_unique<flasyncwrapper::BasicIOService>(1, [](unsigned long) {});
    {
        AsioDeadlineTimer timer(service->GetIOService());
        timer.ExpiresFromNow(bmilliseconds(10));
        auto seen = m_seen;
        auto strand = std::make_shared<AsioStrand>(service->GetIOService());
        timer.AsyncWait([seen, strand](const boost::system::error_code&) {
            Chain([strand](std::function<void()> next) { strand->Post(std::move(next)); }, kHops,
                  [seen] { seen->Add("ran"); });
        });
        Time().Advance(std::chrono::milliseconds(10));
        ASSERT_EQ(m_seen->Events(), (std::vector<std::string>{"ran"}));
        EXPECT_EQ(MillisecondsBetween(start, m_seen->Times().front()), 10);
    }
    service->Stop();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdvanceWaitsTest,
    ::testing::Values(WorkKind{"StrandPost",
                               [](std::function<void()> done) {
                                   auto strand = NewStrand();
                                   Chain([strand](
                                             std::function<void()> next) { strand->Post(std::move(next)); },
                                         kHops, std::move(done));
                               }},
                      WorkKind{"StrandDispatchFromAWorker",
                               [](std::function<void()> done) {
                                   auto strand = NewStrand();
                                   // Each hop hands the call over from another worker, so Dispatch queues it.
                                   auto service = flasyncwrapper::CreateIOServiceRef();
                                   Chain(
                                       [strand, service](std::function<void()> next) {
                                           service->Post([strand, next] { strand->Dispatch(next); });
                                       },
                                       kHops, std::move(done));
                               }},
                      WorkKind{"BoundToTheStrandExecutor",
                               [](std::function<void()> done) {
                                   auto strand = NewStrand();
                                   Chain(
                                       [strand](std::function<void()> next) {
                                           boost::asio::post(boost::asio::bind_executor(
                                               strand->GetAsioStrand(), std::move(next)));
                                       },
                                       kHops, std::move(done));
                               }},
                      WorkKind{"PostThroughService",
                               [](std::function<void()> done) {
                                   auto strand = NewStrand();
                                   Chain(
                                       [strand](std::function<void()> next) {
                                           AsioStrand::PostThroughService(strand, std::move(next));
                                       },
                                       kHops, std::move(done));
                               }},
                      WorkKind{"BackgroundQueueDelayedPost",
                               [](std::function<void()> done) {
                                   flplatform::BackgroundQueue::Global().PostAfter(
                                       std::chrono::milliseconds(50), std::move(done));
                               },
                               60},
                      WorkKind{"MainLoopCallFromAWorker",
                               [](std::function<void()> done) {
                                   // Advance runs on the main thread and pumps the loop.
                                   flplatform::MainLoop::Main().Post(std::move(done));
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Advance belongs to the test, never to a handler
// --------------------------------------------------------

using SimulatedTimeDeathTest = SimulatedTimeTest;

TEST_F(SimulatedTimeDeathTest, AdvanceFromAHandlerEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            fltest::SimulatedClock* clock = &Time();
            AsioDeadlineTimer timer(GetGlobalIOService());
            timer.ExpiresFromNow(bmilliseconds(10));
            timer.AsyncWait(
                [clock](const boost::system::error_code&) { clock->Advance(std::chrono::seconds(1)); });
            clock->Advance(std::chrono::milliseconds(10));
        },
        "Advance called from a handler; use SimulateWork");
}

}  // namespace
