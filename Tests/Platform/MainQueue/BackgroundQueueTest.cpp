#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/MainQueue/BackgroundQueue.h"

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

TEST(BackgroundQueueTest, DelayedCallsRunInDeadlineOrderOnTheQueuesThread) {
    BackgroundQueue queue;
    Recorder recorder;
    std::atomic<int> onQueueThread{0};
    const auto start = Clock::now();
    std::atomic<Clock::duration> lastAfter{};
    for (int delay : {150, 50, 100, 0, 60}) {
        queue.PostAfter(std::chrono::milliseconds(delay), [&, delay] {
            onQueueThread += queue.RunningInThisThread() ? 1 : 0;
            if (delay == 150) lastAfter = Clock::now() - start;
            recorder.Add(delay);
        });
    }
    EXPECT_FALSE(queue.RunningInThisThread());
    ASSERT_TRUE(recorder.WaitFor(5, 5s));
    EXPECT_EQ((std::vector<int>{0, 50, 60, 100, 150}), recorder.Values());
    EXPECT_EQ(5, onQueueThread.load());
    EXPECT_GE(lastAfter.load(), 150ms);
    EXPECT_EQ(0u, queue.PendingCount());
}

TEST(BackgroundQueueTest, CallsThatBecameDueWhileTheThreadWasBusyRunInDeadlineOrder) {
    BackgroundQueue queue;
    Recorder recorder;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    queue.PostAfter(0ms, [released] { released.wait(); });
    for (int delay : {30, 10, 20})
        queue.PostAfter(std::chrono::milliseconds(delay), [&, delay] { recorder.Add(delay); });
    // Calls with the same delay keep their posting order.
    for (int i = 100; i < 110; ++i) queue.PostAfter(40ms, [&, i] { recorder.Add(i); });
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(recorder.Values().empty());
    EXPECT_EQ(13u, queue.PendingCount());

    release.set_value();
    ASSERT_TRUE(recorder.WaitFor(13, 5s));
    std::vector<int> expected{10, 20, 30};
    for (int i = 100; i < 110; ++i) expected.push_back(i);
    EXPECT_EQ(expected, recorder.Values());
}

TEST(BackgroundQueueTest, ResetDropsCallsThatHaveNotStarted) {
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
    std::this_thread::sleep_for(20ms);

    EXPECT_EQ(2u, queue.ResetForTests());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(0u, queue.PendingCount());
    release.set_value();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(0, ran.load());

    // The queue goes on serving.
    Recorder recorder;
    queue.PostAfter(10ms, [&] { recorder.Add(1); });
    EXPECT_TRUE(recorder.WaitFor(1, 5s));
}

TEST(BackgroundQueueTest, NegativeDelaysRunAtOnceAndEmptyCallsAreIgnored) {
    BackgroundQueue queue;
    queue.PostAfter(0ms, BackgroundQueue::Call());
    EXPECT_EQ(0u, queue.PendingCount());
    Recorder recorder;
    queue.PostAfter(10s, [&] { recorder.Add(2); });
    queue.PostAfter(-5ms, [&] { recorder.Add(1); });
    ASSERT_TRUE(recorder.WaitFor(1, 5s));
    EXPECT_EQ((std::vector<int>{1}), recorder.Values());
    EXPECT_EQ(1u, queue.PendingCount());
}

TEST(BackgroundQueueTest, DestroyingTheQueueDropsPendingCallsAndJoinsItsThreads) {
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
    EXPECT_FALSE(ran);
}

TEST(BackgroundQueueTest, TheGlobalQueueRunsADueCallWhileAnotherOneWaits) {
    BackgroundQueue& queue = BackgroundQueue::Global();
    EXPECT_EQ(&queue, &BackgroundQueue::Global());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Recorder recorder;
    queue.PostAfter(0ms, [&, released] {
        released.wait();
        recorder.Add(1);
    });
    queue.PostAfter(20ms, [&] { recorder.Add(2); });
    ASSERT_TRUE(recorder.WaitFor(1, 5s));
    EXPECT_EQ((std::vector<int>{2}), recorder.Values());
    release.set_value();
    ASSERT_TRUE(recorder.WaitFor(2, 5s));
    EXPECT_EQ((std::vector<int>{2, 1}), recorder.Values());
}

}  // namespace

TEST(BackgroundQueueTest, ShutdownLetsTheRunningCallFinishDropsTheRestAndJoinsTheThreads) {
    BackgroundQueue queue(2);
    std::promise<void> release;
    std::promise<void> busy;
    std::atomic<bool> runningFinished{false};
    queue.PostAfter(0ms, [&] {
        busy.set_value();
        release.get_future().wait();
        std::this_thread::sleep_for(50ms);
        runningFinished = true;
    });
    busy.get_future().wait();

    // A dropped call whose captured object posts again while it is released must not deadlock.
    struct PostsWhenReleased {
        BackgroundQueue* queue;
        std::atomic<int>* ran;
        ~PostsWhenReleased() {
            queue->PostAfter(0ms, [ran = ran] { ++*ran; });
        }
    };
    std::atomic<int> ran{0};
    auto captured = std::make_shared<PostsWhenReleased>(PostsWhenReleased{&queue, &ran});
    std::weak_ptr<PostsWhenReleased> watch = captured;
    queue.PostAfter(10s, [captured, &ran] { ++ran; });
    captured.reset();

    auto shutdown = std::async(std::launch::async, [&] { queue.Shutdown(); });
    EXPECT_EQ(std::future_status::timeout, shutdown.wait_for(100ms));  // waits for the running call
    // The waiting call was dropped before the threads were joined.
    const auto deadline = Clock::now() + 5s;
    while (!watch.expired() && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(watch.expired());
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
    queue.Shutdown();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(0, ran.load());
}
