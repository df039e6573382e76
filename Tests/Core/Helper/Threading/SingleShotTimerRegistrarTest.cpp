#include <gtest/gtest.h>

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <chrono>
#include <future>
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

constexpr auto kGenerous = 2s;
const char* const kRefusal = "SingleShotTimerRegistrar::RegisterTimer: Timer registrations not possible.";

class SingleShotTimerRegistrarTest : public fltest::ThreadingRuntime {
protected:
    // Waits until a callback registered now with the delay has run on another registrar: timers that
    // expire earlier have then had their chance to run as well.
    void WaitBeyond(const boost::posix_time::time_duration& delay) {
        SingleShotTimerRegistrar sentinel;
        auto fired = std::make_shared<std::promise<void>>();
        std::future<void> done = fired->get_future();
        sentinel.RegisterTimer([fired] { fired->set_value(); }, delay);
        ASSERT_EQ(std::future_status::ready, done.wait_for(kGenerous));
    }
};

TEST_F(SingleShotTimerRegistrarTest, ACallbackRunsOnceAfterItsDelayOnAnIOWorker) {
    SingleShotTimerRegistrar registrar;
    auto ran = std::make_shared<std::promise<bool>>();
    std::future<bool> onWorker = ran->get_future();
    std::atomic<int> calls{0};

    const auto start = std::chrono::steady_clock::now();
    registrar.RegisterTimer(
        [ran, &calls] {
            ++calls;
            ran->set_value(flasyncwrapper::GetGlobalIOService().get_executor().running_in_this_thread());
        },
        milliseconds(50));

    ASSERT_EQ(std::future_status::ready, onWorker.wait_for(kGenerous));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 49ms);
    EXPECT_TRUE(onWorker.get());
    WaitBeyond(milliseconds(20));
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

    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    while (total < kThreads * kPerThread && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    WaitBeyond(milliseconds(20));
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

    WaitBeyond(milliseconds(200));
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
    WaitBeyond(milliseconds(200));
    EXPECT_EQ(0, calls);
}

TEST_F(SingleShotTimerRegistrarTest, AnEmptyCallbackIsRefused) {
    SingleShotTimerRegistrar registrar;
    EXPECT_THROW(registrar.RegisterTimer({}, milliseconds(0)), std::invalid_argument);
}

}  // namespace
