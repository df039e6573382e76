#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Helper/MainThread/MainThreadCallLinux.h"
#include "Core/Helper/MainThread/MainThreadOperationObject.h"
#include "Platform/MainQueue/BackgroundQueue.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Time/Clock.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using flplatform::MainLoop;
using flshared::MainThreadCall;

class MainThreadCallTest : public fltest::CoreRuntime {
protected:
    static MainLoop& Loop() { return MainLoop::Main(); }

    // How many lines carry the text, after checking that it is logged as a warning.
    static std::size_t Warnings(const fltest::LogCapture& log, const std::wstring& text) {
        if (log.Count(text) > 0) {
            EXPECT_TRUE(log.Contains(LogLevelWarning, text)) << "not a warning";
        }
        return log.Count(text);
    }
};

TEST_F(MainThreadCallTest, OnTheMainThreadDispatchRunsAtOnceAndPostRunsLater) {
    ASSERT_TRUE(MainThreadCall::IsMainThreadCurrent());
    std::vector<std::string> events;
    MainThreadCall::Post([&] { events.push_back("posted"); });
    MainThreadCall::Dispatch([&] { events.push_back("dispatched"); });
    events.push_back("returned");
    EXPECT_EQ((std::vector<std::string>{"dispatched", "returned"}), events);

    EXPECT_EQ(1u, Loop().RunPending());
    EXPECT_EQ((std::vector<std::string>{"dispatched", "returned", "posted"}), events);
}

TEST_F(MainThreadCallTest, CallsFromAWorkerRunOnTheMainThreadInPostingOrder) {
    constexpr int kCount = 200;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::atomic<bool> workerSawMainThread{true};
    std::thread worker([&] {
        workerSawMainThread = MainThreadCall::IsMainThreadCurrent();
        for (int i = 0; i < kCount; ++i) {
            // Dispatch off the main thread queues like Post, in the same order.
            auto record = [&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            };
            if (i % 2 == 0) {
                MainThreadCall::Post(record);
            } else {
                MainThreadCall::Dispatch(record);
            }
        }
    });
    worker.join();
    EXPECT_FALSE(workerSawMainThread);
    EXPECT_TRUE(order.empty());

    ASSERT_TRUE(Loop().RunUntil([&] { return order.size() == kCount; }, 5s));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(i, order[i]);
    for (const auto& id : threads) EXPECT_EQ(std::this_thread::get_id(), id);
}

TEST_F(MainThreadCallTest, PostIfNotMainThreadPostsOnlyFromOtherThreads) {
    int ranOnMain = 0;
    EXPECT_FALSE(MainThreadCall::PostIfNotMainThread([&] { ++ranOnMain; }));
    Loop().RunPending();
    EXPECT_EQ(0, ranOnMain);

    std::atomic<bool> answer{false};
    std::thread::id ranOn;
    std::thread worker(
        [&] { answer = MainThreadCall::PostIfNotMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    EXPECT_TRUE(answer);
    EXPECT_EQ(1u, Loop().RunPending());
    EXPECT_EQ(std::this_thread::get_id(), ranOn);
}

TEST_F(MainThreadCallTest, DispatchSyncWithResultReturnsTheResultOnAnyThread) {
    const auto instance = MainThreadCall::GetInstance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(42, instance->DispatchSyncWithResult([] { return 42L; }));
    EXPECT_EQ(0u, Loop().PendingCount());

    std::thread::id ranOn;
    std::future<long> fromWorker = std::async(std::launch::async, [&] {
        return instance->DispatchSyncWithResult([&] {
            ranOn = std::this_thread::get_id();
            return 42L;
        });
    });
    ASSERT_TRUE(Loop().RunUntil([&] { return fromWorker.wait_for(0s) == std::future_status::ready; }, 5s));
    EXPECT_EQ(42, fromWorker.get());
    EXPECT_EQ(std::this_thread::get_id(), ranOn);
}

TEST_F(MainThreadCallTest, DispatchSyncFromAWorkerWaitsForTheMainThread) {
    const auto instance = MainThreadCall::GetInstance();
    std::atomic<bool> ran{false};
    std::atomic<bool> returned{false};
    std::atomic<bool> ranBeforeReturn{false};
    std::thread worker([&] {
        instance->DispatchSync([&] { ran = true; });
        ranBeforeReturn = ran.load();
        returned = true;
    });
    // Nothing runs while the loop is not pumped, so the worker is still waiting.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned);
    ASSERT_TRUE(Loop().RunUntil([&] { return returned.load(); }, 5s));
    worker.join();
    EXPECT_TRUE(ranBeforeReturn);

    // The call's exception reaches the waiting worker, and the loop goes on serving.
    std::future<std::string> failure = std::async(std::launch::async, [&] {
        try {
            instance->DispatchSync([] { throw std::runtime_error("boom"); });
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no exception");
    });
    ASSERT_TRUE(Loop().RunUntil([&] { return failure.wait_for(0s) == std::future_status::ready; }, 5s));
    EXPECT_EQ("boom", failure.get());
    int after = 0;
    MainThreadCall::Post([&] { ++after; });
    Loop().RunPending();
    EXPECT_EQ(1, after);
}

TEST_F(MainThreadCallTest, EmptyCallsThrowWhenRunInlineAndDoNothingWhenQueued) {
    const auto instance = MainThreadCall::GetInstance();
    EXPECT_THROW(MainThreadCall::Dispatch(MainThreadCall::Call()), std::bad_function_call);
    EXPECT_THROW(instance->DispatchSync(MainThreadCall::Call()), std::bad_function_call);
    EXPECT_THROW(instance->DispatchSyncWithResult(MainThreadCall::ReturnCall()), std::bad_function_call);

    MainThreadCall::Post(MainThreadCall::Call());
    EXPECT_NO_THROW(Loop().RunPending());

    std::future<long> fromWorker = std::async(
        std::launch::async, [&] { return instance->DispatchSyncWithResult(MainThreadCall::ReturnCall()); });
    ASSERT_TRUE(Loop().RunUntil([&] { return fromWorker.wait_for(0s) == std::future_status::ready; }, 5s));
    EXPECT_EQ(0, fromWorker.get());
}

TEST_F(MainThreadCallTest, PostDelayedRunsAfterTheDelayOnABackgroundThread) {
    // The shared I/O service exists, so its workers could be confused with the background queue's thread.
    boost::asio::io_context& ioService = flasyncwrapper::GetGlobalIOService();
    struct Observation {
        flplatform::MonotonicTime at;
        std::thread::id thread;
        bool onBackgroundQueue = false;
        bool onIOWorker = false;
    };
    std::promise<Observation> ran;
    auto observed = ran.get_future();

    // The delay is simulated time.
    const auto start = Time().MonotonicNow();
    MainThreadCall::GetInstance()->PostDelayed(
        [&] {
            ran.set_value({flplatform::Clock::Get().MonotonicNow(), std::this_thread::get_id(),
                           flplatform::BackgroundQueue::Global().RunningInThisThread(),
                           ioService.get_executor().running_in_this_thread()});
        },
        500);
    // On the main thread the scheduling job ran inline; the loop holds nothing.
    EXPECT_EQ(0u, Loop().PendingCount());
    Time().Advance(499ms);
    EXPECT_EQ(std::future_status::timeout, observed.wait_for(0s));
    Time().Advance(1ms);
    ASSERT_EQ(std::future_status::ready, observed.wait_for(0s));
    const Observation observation = observed.get();
    EXPECT_EQ(observation.at - start, 500ms);
    EXPECT_NE(std::this_thread::get_id(), observation.thread);
    EXPECT_TRUE(observation.onBackgroundQueue);
    EXPECT_FALSE(observation.onIOWorker);
}

TEST_F(MainThreadCallTest, PostDelayedFromAWorkerWaitsForTheMainLoopToSchedule) {
    const auto instance = MainThreadCall::GetInstance();
    std::promise<void> ran;
    auto done = ran.get_future();
    std::thread worker([&] { instance->PostDelayed([&] { ran.set_value(); }, 0); });
    worker.join();
    // The scheduling job waits on the main loop; nothing has reached the background queue yet.
    EXPECT_EQ(1u, Loop().PendingCount());
    EXPECT_EQ(std::future_status::timeout, done.wait_for(0s));
    EXPECT_EQ(1u, Loop().RunPending());
    // A delay of 0 is due at once: handed to the background queue without time passing.
    EXPECT_TRUE(Time().RunUntil([&] { return done.wait_for(0s) == std::future_status::ready; }));
}

TEST_F(MainThreadCallTest, AfterDestroyInstanceStaticCallsAreLoggedAndDropped) {
    fltest::LogCapture log;
    int postedBefore = 0;
    MainThreadCall::Post([&] { ++postedBefore; });

    MainThreadCall::DestroyInstance();
    EXPECT_FALSE(MainThreadCall::GetInstance());

    EXPECT_FALSE(MainThreadCall::IsMainThreadCurrent());
    EXPECT_EQ(1u, Warnings(log, L"MainThreadCall::IsMainThreadCurrent: The instance is already gone."));

    int dropped = 0;
    MainThreadCall::Post([&] { ++dropped; });
    EXPECT_EQ(1u, Warnings(log, L"MainThreadCall::Post: The instance is already gone."));
    MainThreadCall::Dispatch([&] { ++dropped; });
    EXPECT_EQ(1u, Warnings(log, L"MainThreadCall::Dispatch: The instance is already gone."));
    // The main-thread check answers false, so the call goes to Post, which drops it.
    EXPECT_TRUE(MainThreadCall::PostIfNotMainThread([&] { ++dropped; }));
    EXPECT_EQ(2u, Warnings(log, L"MainThreadCall::IsMainThreadCurrent: The instance is already gone."));
    EXPECT_EQ(2u, Warnings(log, L"MainThreadCall::Post: The instance is already gone."));

    // Only the call handed over before the removal is still queued, and it runs.
    EXPECT_EQ(1u, Loop().RunPending());
    EXPECT_EQ(1, postedBefore);
    EXPECT_EQ(0, dropped);
    MainThreadCall::DestroyInstance();  // again: nothing to do
}

TEST_F(MainThreadCallTest, WithoutAnInstanceNothingIsLoggedAboveTheLevel) {
    fltest::LogCapture log;
    SetLogLevel(LogLevelError);
    MainThreadCall::DestroyInstance();
    EXPECT_FALSE(MainThreadCall::IsMainThreadCurrent());
    MainThreadCall::Post([] {});
    EXPECT_EQ(0u, Warnings(log, L"MainThreadCall::IsMainThreadCurrent: The instance is already gone."));
    EXPECT_EQ(0u, Warnings(log, L"MainThreadCall::Post: The instance is already gone."));
}

TEST_F(MainThreadCallTest, ANewInstanceMakesItsConstructingThreadTheMainThread) {
    std::shared_ptr<MainThreadCall> fromWorker;
    std::thread worker([&] {
        fromWorker = std::make_shared<flshared::MainThreadCallLinux>();
        EXPECT_TRUE(fromWorker->IsMainThread());
    });
    worker.join();
    EXPECT_FALSE(fromWorker->IsMainThread());
    MainThreadCall::SetInstance(fromWorker);
    EXPECT_FALSE(MainThreadCall::IsMainThreadCurrent());
    EXPECT_TRUE(MainThreadCall::PostIfNotMainThread([] {}));
    EXPECT_EQ(1u, Loop().PendingCount());
}

// Records what the static functions hand to the instance.
class RecordingMainThreadCall : public MainThreadCall {
public:
    void PostCall(const Call& call) override {
        ++posts;
        call();
    }
    void PostDelayed(const Call&, int) override {}
    void DispatchCall(const Call& call) override {
        ++dispatches;
        call();
    }
    void DispatchSync(const Call&) override {}
    long DispatchSyncWithResult(const ReturnCall&) override { return 0; }
    bool IsMainThread() override { return mainThread; }
    void Shutdown() override {
        ++shutdowns;
        // Shutdown runs after the instance was taken out and without the lock.
        instanceSeenAtShutdown = MainThreadCall::GetInstance();
    }

    int posts = 0;
    int dispatches = 0;
    int shutdowns = 0;
    bool mainThread = false;
    std::shared_ptr<MainThreadCall> instanceSeenAtShutdown;
};

TEST_F(MainThreadCallTest, StaticFunctionsReachTheInstalledInstanceAndRemovalShutsItDown) {
    auto first = std::make_shared<RecordingMainThreadCall>();
    MainThreadCall::SetInstance(first);
    EXPECT_EQ(first, MainThreadCall::GetInstance());

    int ran = 0;
    MainThreadCall::Post([&] { ++ran; });
    MainThreadCall::Dispatch([&] { ++ran; });
    EXPECT_TRUE(MainThreadCall::PostIfNotMainThread([&] { ++ran; }));
    first->mainThread = true;
    EXPECT_TRUE(MainThreadCall::IsMainThreadCurrent());
    EXPECT_FALSE(MainThreadCall::PostIfNotMainThread([&] { ++ran; }));
    EXPECT_EQ(2, first->posts);
    EXPECT_EQ(1, first->dispatches);
    EXPECT_EQ(3, ran);

    // Installing another instance removes the first as DestroyInstance would.
    auto second = std::make_shared<RecordingMainThreadCall>();
    MainThreadCall::SetInstance(second);
    EXPECT_EQ(1, first->shutdowns);
    EXPECT_EQ(second, first->instanceSeenAtShutdown);

    MainThreadCall::DestroyInstance();
    EXPECT_EQ(1, second->shutdowns);
    EXPECT_EQ(nullptr, second->instanceSeenAtShutdown);
    MainThreadCall::DestroyInstance();
    EXPECT_EQ(1, second->shutdowns);
}

TEST(MainThreadOperationObjectTest, RunsItsCallOnceAndThenReleasesWhatItCaptured) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    auto holder = flshared::MainThreadOperationObject::WithOperation([captured] { ++*captured; });
    captured.reset();
    EXPECT_FALSE(watch.expired());

    holder.Start();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(holder.HasOperation());
    holder.Start();  // nothing left to run

    auto counter = std::make_shared<long>(41);
    std::weak_ptr<long> watchCounter = counter;
    auto returning =
        flshared::MainThreadOperationObject::WithReturnOperation([counter] { return ++*counter; });
    counter.reset();
    EXPECT_EQ(42, returning.StartAndReturn());
    EXPECT_TRUE(watchCounter.expired());
    EXPECT_EQ(0, returning.StartAndReturn());
}

TEST(MainThreadOperationObjectTest, HoldersWithoutAMatchingCallDoNothing) {
    int ran = 0;
    auto plain = flshared::MainThreadOperationObject::WithOperation([&] { ++ran; });
    EXPECT_EQ(0, plain.StartAndReturn());
    EXPECT_TRUE(plain.HasOperation());
    auto returning = flshared::MainThreadOperationObject::WithReturnOperation([&] { return long(++ran); });
    returning.Start();
    EXPECT_EQ(0, ran);
    auto empty = flshared::MainThreadOperationObject::WithOperation({});
    EXPECT_NO_THROW(empty.Start());
}

TEST(MainThreadOperationObjectTest, ACallThatThrowsIsStillReleased) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    auto holder =
        flshared::MainThreadOperationObject::WithOperation([captured] { throw std::runtime_error("x"); });
    captured.reset();
    EXPECT_THROW(holder.Start(), std::runtime_error);
    EXPECT_TRUE(watch.expired());
    EXPECT_NO_THROW(holder.Start());
}

}  // namespace
