#include <gtest/gtest.h>

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <chrono>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Threading/SingleShotTimerRegistrar.h"
#include "ThreadingTestSupport.h"

namespace {

using namespace std::chrono_literals;
using boost::posix_time::milliseconds;
using flhelper::SingleShotTimerRegistrar;

const char* const kRefusal = "SingleShotTimerRegistrar::RegisterTimer: Timer registrations not possible.";

class SingleShotTimerRegistrarTest : public fltest::ThreadingRuntime {
protected:
    // Moves simulated time on by the delay: timers that expire by then have run.
    void AdvanceBeyond(const boost::posix_time::time_duration& delay) { Time().Advance(delay); }
};

TEST_F(SingleShotTimerRegistrarTest, ACallbackRunsOnceAfterItsDelayOnAnIOWorker) {
    SingleShotTimerRegistrar registrar;
    std::atomic<bool> onWorker{false};
    std::atomic<int> calls{0};

    registrar.RegisterTimer(
        [&] {
            ++calls;
            onWorker = flasyncwrapper::GetGlobalIOService().get_executor().running_in_this_thread();
        },
        milliseconds(50));

    Time().Advance(49ms);
    EXPECT_EQ(0, calls);
    Time().Advance(1ms);
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(onWorker);
    AdvanceBeyond(milliseconds(20));
    EXPECT_EQ(1, calls);
}

TEST_F(SingleShotTimerRegistrarTest, ManyRegistrationsFromManyThreadsAllRunOnce) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 25;
    SingleShotTimerRegistrar registrar;
    std::vector<std::atomic<int>> runs(kThreads * kPerThread);
    std::atomic<int> total{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const int index = t * kPerThread + i;
                // Zero and past delays run at once; the others soon.
                registrar.RegisterTimer(
                    [&runs, &total, index] {
                        ++runs[index];
                        ++total;
                    },
                    milliseconds(index % 12 - 2));
            }
        });
    }
    for (auto& thread : threads) thread.join();

    Time().Advance(9ms);
    EXPECT_EQ(kThreads * kPerThread, total);
    AdvanceBeyond(milliseconds(20));
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(1, runs[i]) << i;
}

// The two names of closing the registrar.
struct Closing {
    const char* name;
    void (SingleShotTimerRegistrar::*close)();
};

void PrintTo(const Closing& closing, std::ostream* out) { *out << closing.name; }

class SingleShotTimerRegistrarShutdownTest : public SingleShotTimerRegistrarTest,
                                             public ::testing::WithParamInterface<Closing> {};

TEST_P(SingleShotTimerRegistrarShutdownTest, PendingCallbacksNeverRunAndLaterRegistrationsAreRefused) {
    SingleShotTimerRegistrar registrar;
    std::atomic<int> calls{0};
    for (int i = 0; i < 3; ++i) registrar.RegisterTimer([&calls] { ++calls; }, milliseconds(60));

    (registrar.*GetParam().close)();
    registrar.RegisterTimer([&calls] { ++calls; }, milliseconds(0));
    registrar.RegisterTimer([&calls] { ++calls; }, milliseconds(10));

    AdvanceBeyond(milliseconds(200));
    EXPECT_EQ(0, calls);
    const auto lines = Log().RecordsWith("SingleShotTimerRegistrar::RegisterTimer");
    ASSERT_EQ(2u, lines.size());
    for (const auto& line : lines) {
        EXPECT_EQ(kRefusal, line.text);
        EXPECT_EQ("!  ", line.marker);  // level 200
    }

    // Closing again changes nothing.
    (registrar.*GetParam().close)();
}

INSTANTIATE_TEST_SUITE_P(Closing, SingleShotTimerRegistrarShutdownTest,
                         ::testing::Values(Closing{"CancelTimers", &SingleShotTimerRegistrar::CancelTimers},
                                           Closing{"Shutdown", &SingleShotTimerRegistrar::Shutdown}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleShotTimerRegistrarTest, TheRefusalFollowsTheLogLevel) {
    SingleShotTimerRegistrar registrar;
    registrar.CancelTimers();
    SetLogLevel(LogLevelError);
    registrar.RegisterTimer([] {}, milliseconds(0));
    EXPECT_TRUE(Log().RecordsWith("SingleShotTimerRegistrar").empty());
}

TEST_F(SingleShotTimerRegistrarTest, DestroyingTheRegistrarCancelsItsTimers) {
    std::atomic<int> calls{0};
    {
        SingleShotTimerRegistrar registrar;
        registrar.RegisterTimer([&calls] { ++calls; }, milliseconds(60));
    }
    AdvanceBeyond(milliseconds(200));
    EXPECT_EQ(0, calls);
}

TEST_F(SingleShotTimerRegistrarTest, AnEmptyCallbackIsRefused) {
    SingleShotTimerRegistrar registrar;
    EXPECT_THROW(registrar.RegisterTimer({}, milliseconds(0)), std::invalid_argument);
}

}  // namespace
