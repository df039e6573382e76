#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/MainQueue/BackgroundQueue.h"
#include "Platform/Time/Clock.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace std::chrono_literals;
using flplatform::BackgroundQueue;
using Clock = std::chrono::steady_clock;

// Collects what the queue's calls report, from any thread.
class Recorder {
public:
    void Add(int value) {
        std::lock_guard lock(m_mutex);
        m_values.push_back(value);
        m_changed.notify_all();
    }
    bool WaitFor(std::size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_values.size() >= count; });
    }
    std::vector<int> Values() {
        std::lock_guard lock(m_mutex);
        return m_values;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_values;
};

// Delays are measured on the process-wide clock: simulated here, moved by the test.
class BackgroundQueueTest : public fltest::CoreRuntime {
protected:
    // Milliseconds of simulated time since the test began.
    long long Elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(flplatform::Clock::Get().MonotonicNow() -
                                                                     m_start)
            .count();
    }

    void SetUp() override {
        CoreRuntime::SetUp();
        // Read once the simulated clock is installed.
        m_start = flplatform::Clock::Get().MonotonicNow();
    }

    flplatform::MonotonicTime m_start;
};

TEST_F(BackgroundQueueTest, DelayedCallsRunInDeadlineOrderOnTheQueuesThread) {
    BackgroundQueue queue;
    Recorder recorder;
    std::atomic<int> onQueueThread{0};
    std::mutex mutex;
    std::vector<long long> ranAt;
    for (int delay : {150, 50, 100, 0, 60}) {
        queue.PostAfter(std::chrono::milliseconds(delay), [&, delay] {
            onQueueThread += queue.RunningInThisThread() ? 1 : 0;
            {
                std::lock_guard lock(mutex);
                ranAt.push_back(Elapsed());
            }
            recorder.Add(delay);
        });
    }
    EXPECT_FALSE(queue.RunningInThisThread());
    Time().Advance(149ms);
    EXPECT_EQ((std::vector<int>{0, 50, 60, 100}), recorder.Values());
    Time().Advance(1ms);
    EXPECT_EQ((std::vector<int>{0, 50, 60, 100, 150}), recorder.Values());
    EXPECT_EQ((std::vector<long long>{0, 50, 60, 100, 150}), ranAt);  // each at its deadline
    EXPECT_EQ(5, onQueueThread.load());
    EXPECT_EQ(0u, queue.PendingCount());
}

TEST_F(BackgroundQueueTest, CallsThatBecameDueWhileTheThreadWasBusyRunInDeadlineOrder) {
    BackgroundQueue queue;
    Recorder recorder;
    std::atomic<std::size_t> pendingWhileBusy{0};
    // The first call stands for 100 ms of work on the queue's only thread.
    fltest::SimulatedClock* clock = &Time();
    queue.PostAfter(0ms, [&, clock] {
        clock->SimulateWork(100ms);
        pendingWhileBusy = queue.PendingCount();
    });
    for (int delay : {30, 10, 20})
        queue.PostAfter(std::chrono::milliseconds(delay), [&, delay] { recorder.Add(delay); });
    // Calls with the same delay keep their posting order.
    for (int i = 100; i < 110; ++i) queue.PostAfter(40ms, [&, i] { recorder.Add(i); });

    Time().Advance(0ms);
    EXPECT_TRUE(recorder.Values().empty());
    EXPECT_EQ(13u, pendingWhileBusy.load());
    EXPECT_EQ(100, Elapsed());
    Time().Advance(0ms);  // the deadlines passed during the work fall due now
    std::vector<int> expected{10, 20, 30};
    for (int i = 100; i < 110; ++i) expected.push_back(i);
    EXPECT_EQ(expected, recorder.Values());
}

TEST_F(BackgroundQueueTest, ResetDropsCallsThatHaveNotStarted) {
    BackgroundQueue queue;
    std::atomic<int> ran{0};
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    queue.PostAfter(100ms, [&ran, captured] { ++ran; });
    captured.reset();

    // A call whose time has come but that waits for the busy thread is dropped as well.
    std::promise<void> release;
    std::promise<void> busy;
    queue.PostAfter(0ms, [&] {
        busy.set_value();
        release.get_future().wait();
    });
    busy.get_future().wait();
    queue.PostAfter(0ms, [&ran] { ++ran; });

    EXPECT_EQ(2u, queue.ResetForTests());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(0u, queue.PendingCount());
    release.set_value();
    Time().Advance(200ms);
    EXPECT_EQ(0, ran.load());

    // The queue goes on serving.
    Recorder recorder;
    queue.PostAfter(10ms, [&] { recorder.Add(1); });
    Time().Advance(10ms);
    EXPECT_EQ((std::vector<int>{1}), recorder.Values());
}

TEST_F(BackgroundQueueTest, NegativeDelaysRunAtOnceAndEmptyCallsAreIgnored) {
    BackgroundQueue queue;
    queue.PostAfter(0ms, BackgroundQueue::Call());
    EXPECT_EQ(0u, queue.PendingCount());
    Recorder recorder;
    queue.PostAfter(10s, [&] { recorder.Add(2); });
    queue.PostAfter(-5ms, [&] { recorder.Add(1); });
    Time().Advance(0ms);
    EXPECT_EQ((std::vector<int>{1}), recorder.Values());
    EXPECT_EQ(1u, queue.PendingCount());
}

TEST_F(BackgroundQueueTest, DestroyingTheQueueDropsPendingCallsAndJoinsItsThreads) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    std::atomic<bool> ran{false};
    const auto start = Clock::now();
    {
        BackgroundQueue queue(2);
        queue.PostAfter(10s, [captured, &ran] { ran = true; });
        captured.reset();
    }
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(0u, Time().PendingWaits());  // its wait went with it
    Time().Advance(10s);
    EXPECT_FALSE(ran);
}

TEST_F(BackgroundQueueTest, TheGlobalQueueRunsADueCallWhileAnotherOneWaits) {
    BackgroundQueue& queue = BackgroundQueue::Global();
    EXPECT_EQ(&queue, &BackgroundQueue::Global());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Recorder recorder;
    queue.PostAfter(0ms, [&, released] {
        released.wait();
        recorder.Add(1);
    });
    queue.PostAfter(0ms, [&] { recorder.Add(2); });
    ASSERT_TRUE(recorder.WaitFor(1, 5s));
    EXPECT_EQ((std::vector<int>{2}), recorder.Values());
    release.set_value();
    ASSERT_TRUE(recorder.WaitFor(2, 5s));
    EXPECT_EQ((std::vector<int>{2, 1}), recorder.Values());
}

// The real clock path: the system clock's waits are steady timers of the queue's own io_context.
TEST_F(BackgroundQueueTest, OnTheSystemClockADelayedCallRunsAfterItsDelay) {
    UseSystemClock();
    BackgroundQueue queue;
    Recorder recorder;
    const auto start = Clock::now();
    std::atomic<Clock::duration> after{};
    queue.PostAfter(60ms, [&] {
        after = Clock::now() - start;
        recorder.Add(1);
    });
    ASSERT_TRUE(recorder.WaitFor(1, 5s));
    EXPECT_GE(after.load(), 60ms);
}

}  // namespace

// Real threads on the system clock: the queue here is a private one, not the fixture's.
TEST(BackgroundQueueShutdownTest, LetsTheRunningCallFinishDropsTheRestAndJoinsTheThreads) {
    // Declared before the queue, so a call the queue still holds at the end never outlives them.
    std::atomic<int> ran{0};
    std::promise<void> released;
    BackgroundQueue queue(2);
    std::promise<void> release;
    std::promise<void> busy;
    std::atomic<bool> runningFinished{false};
    queue.PostAfter(0ms, [&] {
        busy.set_value();
        release.get_future().wait();
        runningFinished = true;
    });
    busy.get_future().wait();

    // A dropped call whose captured object posts again while it is released must not deadlock.
    struct PostsWhenReleased {
        PostsWhenReleased(BackgroundQueue* q, std::atomic<int>* r, std::promise<void>* done)
            : queue(q), ran(r), released(done) {}
        BackgroundQueue* queue;
        std::atomic<int>* ran;
        std::promise<void>* released;
        ~PostsWhenReleased() {
            queue->PostAfter(0ms, [ran = ran] { ++*ran; });
            released->set_value();
        }
    };
    // Made in place: a temporary would post when it is destroyed, before the shutdown.
    auto captured = std::make_shared<PostsWhenReleased>(&queue, &ran, &released);
    queue.PostAfter(10s, [captured, &ran] { ++ran; });
    captured.reset();

    auto shutdown = std::async(std::launch::async, [&] { queue.Shutdown(); });
    EXPECT_EQ(std::future_status::timeout, shutdown.wait_for(100ms));  // waits for the running call
    // The waiting call was dropped before the threads were joined.
    EXPECT_EQ(std::future_status::ready, released.get_future().wait_for(5s));
    release.set_value();
    ASSERT_EQ(std::future_status::ready, shutdown.wait_for(5s));
    EXPECT_TRUE(runningFinished);
    EXPECT_EQ(0u, queue.PendingCount());

    // Later posts are dropped at once and released on the posting thread; a second shutdown does nothing.
    auto later = std::make_shared<int>(0);
    std::weak_ptr<int> laterWatch = later;
    queue.PostAfter(0ms, [later, &ran] { ++ran; });
    later.reset();
    EXPECT_TRUE(laterWatch.expired());
    EXPECT_EQ(0u, queue.PendingCount());
    // The threads are joined: nothing that was dropped or posted since can still run.
    queue.Shutdown();
    EXPECT_EQ(0, ran.load());
}
