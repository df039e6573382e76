#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Core/Helper/MainThread/BlockableDispatcher.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Helper/MainThread/MainThreadDispatcher.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace std::chrono_literals;
using flplatform::MainLoop;
using flshared::BlockableDispatcher;
using flshared::IBlockableDispatcher;
using flshared::MainThreadDispatcher;

// A thread that holds a read block until told to let go.
class ReadBlockHolder {
public:
    explicit ReadBlockHolder(const std::shared_ptr<BlockableDispatcher>& dispatcher) {
        std::promise<void> acquired;
        auto isAcquired = acquired.get_future();
        m_thread = std::thread([this, dispatcher, &acquired] {
            auto block = dispatcher->AcquireReadBlock();
            m_wasCurrent = dispatcher->IsCurrentThread();
            acquired.set_value();
            m_release.get_future().wait();
            block.reset();
        });
        isAcquired.wait();
    }
    ~ReadBlockHolder() { Release(); }

    void Release() {
        if (!m_thread.joinable()) return;
        m_release.set_value();
        m_thread.join();
    }
    bool WasCurrent() const { return m_wasCurrent; }

private:
    std::promise<void> m_release;
    std::atomic<bool> m_wasCurrent{false};
    std::thread m_thread;
};

class DispatcherTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_dispatcher = std::make_shared<BlockableDispatcher>(MainThreadDispatcher::GetInstance());
    }
    void TearDown() override {
        m_dispatcher.reset();
        fltest::CoreRuntime::TearDown();
    }

    static MainLoop& Loop() { return MainLoop::Main(); }

    // Posts from a worker thread and waits until the posts were made.
    void PostFromWorker(std::function<void()> call) {
        std::thread worker([this, call] { m_dispatcher->Post(call); });
        worker.join();
    }

    // Pumps the main loop a few times; queued calls that are free to run have run afterwards.
    static void Pump() {
        for (int i = 0; i < 3; ++i) Loop().RunPending();
    }

    std::shared_ptr<BlockableDispatcher> m_dispatcher;
};

TEST_F(DispatcherTest, MainThreadDispatcherFollowsTheMainThreadCall) {
    auto dispatcher = MainThreadDispatcher::GetInstance();
    EXPECT_EQ(dispatcher, MainThreadDispatcher::GetInstance());
    EXPECT_TRUE(dispatcher->IsCurrentThread());

    std::vector<int> order;
    dispatcher->Post([&] { order.push_back(1); });
    dispatcher->Dispatch([&] { order.push_back(2); });
    EXPECT_EQ((std::vector<int>{2}), order);
    Loop().RunPending();
    EXPECT_EQ((std::vector<int>{2, 1}), order);

    std::atomic<bool> currentOnWorker{true};
    std::thread worker([&] {
        currentOnWorker = dispatcher->IsCurrentThread();
        dispatcher->Dispatch([&] { order.push_back(3); });
    });
    worker.join();
    EXPECT_FALSE(currentOnWorker);
    EXPECT_EQ(2u, order.size());
    Loop().RunPending();
    EXPECT_EQ((std::vector<int>{2, 1, 3}), order);
}

TEST_F(DispatcherTest, PostsFromAWorkerRunOnTheMainThreadInOrderAtTheNextDrain) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 2; ++i) {
            m_dispatcher->Post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(2u, m_dispatcher->QueuedCount());
    // The first post scheduled one drain; the second found the queue busy and scheduled none.
    EXPECT_EQ(1u, Loop().PendingCount());

    Loop().RunPending();
    EXPECT_EQ((std::vector<int>{0, 1}), order);
    for (const auto& id : threads) EXPECT_EQ(std::this_thread::get_id(), id);
    EXPECT_EQ(0u, m_dispatcher->QueuedCount());
}

TEST_F(DispatcherTest, ACallPostedDuringADrainRunsInTheSameDrain) {
    std::vector<int> order;
    m_dispatcher->Post([&] {
        order.push_back(1);
        m_dispatcher->Post([&] { order.push_back(2); });
    });
    EXPECT_EQ(1u, Loop().RunPending());
    EXPECT_EQ((std::vector<int>{1, 2}), order);
    // The drain that the inner post scheduled finds nothing left.
    Pump();
    EXPECT_EQ((std::vector<int>{1, 2}), order);
}

TEST_F(DispatcherTest, AReadBlockOnAnotherThreadHoldsBackPostsUntilItIsReleased) {
    ReadBlockHolder holder(m_dispatcher);
    EXPECT_TRUE(holder.WasCurrent());

    std::vector<int> order;
    PostFromWorker([&] { order.push_back(1); });
    m_dispatcher->Post([&] { order.push_back(2); });
    Pump();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(2u, m_dispatcher->QueuedCount());

    holder.Release();
    ASSERT_TRUE(Loop().RunUntil([&] { return order.size() == 2; }, 5s));
    EXPECT_EQ((std::vector<int>{1, 2}), order);
}

TEST_F(DispatcherTest, TwoAcquisitionsOnOneThreadShareOneBlock) {
    std::shared_ptr<IBlockableDispatcher::ReadBlock> first = m_dispatcher->AcquireReadBlock();
    std::shared_ptr<IBlockableDispatcher::ReadBlock> second = m_dispatcher->AcquireReadBlock();
    EXPECT_EQ(first, second);

    int ran = 0;
    PostFromWorker([&] { ++ran; });
    Pump();
    first.reset();
    Pump();
    EXPECT_EQ(0, ran);
    second.reset();
    Pump();
    EXPECT_EQ(1, ran);

    // Once both are gone the thread gets a new block, which holds back posts again.
    auto third = m_dispatcher->AcquireReadBlock();
    PostFromWorker([&] { ++ran; });
    Pump();
    EXPECT_EQ(1, ran);
    third.reset();
    Pump();
    EXPECT_EQ(2, ran);
}

TEST_F(DispatcherTest, DispatchOnTheThreadHoldingAReadBlockRunsInline) {
    std::promise<std::vector<std::string>> result;
    std::thread worker([&] {
        std::vector<std::string> events;
        events.push_back(m_dispatcher->IsCurrentThread() ? "current" : "not current");
        {
            auto block = m_dispatcher->AcquireReadBlock();
            events.push_back(m_dispatcher->IsCurrentThread() ? "current" : "not current");
            m_dispatcher->Dispatch([&] { events.push_back("inline"); });
            events.push_back("returned");
        }
        events.push_back(m_dispatcher->IsCurrentThread() ? "current" : "not current");
        m_dispatcher->Dispatch([] {});
        events.push_back(m_dispatcher->QueuedCount() == 1 ? "queued" : "not queued");
        result.set_value(events);
    });
    worker.join();
    EXPECT_EQ(
        (std::vector<std::string>{"not current", "current", "inline", "returned", "not current", "queued"}),
        result.get_future().get());
}

TEST_F(DispatcherTest, DispatchOnTheMainThreadRunsAheadOfQueuedCalls) {
    std::vector<int> order;
    PostFromWorker([&] { order.push_back(1); });
    m_dispatcher->Dispatch([&] { order.push_back(2); });
    EXPECT_EQ((std::vector<int>{2}), order);
    Pump();
    EXPECT_EQ((std::vector<int>{2, 1}), order);
}

TEST_F(DispatcherTest, AcquireReadBlockWaitsWhileADrainRuns) {
    std::promise<void> drainStarted;
    std::atomic<bool> drainFinished{false};
    std::atomic<bool> finishedBeforeAcquired{false};
    m_dispatcher->Post([&] {
        drainStarted.set_value();
        std::this_thread::sleep_for(100ms);
        drainFinished = true;
    });
    std::thread reader([&] {
        drainStarted.get_future().wait();
        auto block = m_dispatcher->AcquireReadBlock();
        finishedBeforeAcquired = drainFinished.load();
    });
    Loop().RunPending();
    reader.join();
    EXPECT_TRUE(finishedBeforeAcquired);
}

TEST_F(DispatcherTest, ReleasingAReadBlockAfterTheDispatcherIsGoneDoesNothingMore) {
    auto block = m_dispatcher->AcquireReadBlock();
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    m_dispatcher->Post([captured] { ++*captured; });
    captured.reset();
    Pump();

    m_dispatcher.reset();
    // The queued call went with the dispatcher, unrun.
    EXPECT_TRUE(watch.expired());
    block.reset();
    EXPECT_EQ(0u, Loop().PendingCount());
}

TEST_F(DispatcherTest, ADrainJobOutlivingItsDispatcherDoesNothing) {
    int ran = 0;
    m_dispatcher->Post([&] { ++ran; });
    EXPECT_EQ(1u, Loop().PendingCount());
    m_dispatcher.reset();
    Pump();
    EXPECT_EQ(0, ran);
}

TEST_F(DispatcherTest, AReadBlockOfOneDispatcherDoesNotHoldBackAnother) {
    auto other = std::make_shared<BlockableDispatcher>(MainThreadDispatcher::GetInstance());
    auto block = m_dispatcher->AcquireReadBlock();
    auto otherBlock = other->AcquireReadBlock();
    EXPECT_NE(block, otherBlock);
    otherBlock.reset();

    int ran = 0;
    std::atomic<bool> otherCurrentOnWorker{true};
    std::thread worker([&] {
        auto workerBlock = m_dispatcher->AcquireReadBlock();
        otherCurrentOnWorker = other->IsCurrentThread();
        other->Post([&] { ++ran; });
    });
    worker.join();
    EXPECT_FALSE(otherCurrentOnWorker);
    Pump();
    EXPECT_EQ(1, ran);
}

TEST_F(DispatcherTest, ABlockOfAnEarlierDispatcherIsNeverTakenForOneOfALaterDispatcher) {
    // Dispatchers come and go at addresses that may be reused; a thread's record must still tell them apart.
    for (int round = 0; round < 20; ++round) {
        auto earlier = std::make_shared<BlockableDispatcher>(MainThreadDispatcher::GetInstance());
        auto kept = earlier->AcquireReadBlock();
        earlier.reset();
        auto later = std::make_shared<BlockableDispatcher>(MainThreadDispatcher::GetInstance());
        auto block = later->AcquireReadBlock();
        ASSERT_NE(kept, block);
        int ran = 0;
        std::thread worker([&] { later->Post([&] { ++ran; }); });
        worker.join();
        Pump();
        ASSERT_EQ(0, ran) << "round " << round;
        block.reset();
        Pump();
        ASSERT_EQ(1, ran) << "round " << round;
    }
}

TEST_F(DispatcherTest, AFailingCallKeepsTheCallsAfterItQueued) {
    std::vector<int> order;
    m_dispatcher->Post([&] { order.push_back(1); });
    m_dispatcher->Post([] { throw std::runtime_error("queued call failed"); });
    m_dispatcher->Post(flclientbase::IDispatcher::Call());
    m_dispatcher->Post([&] { order.push_back(4); });

    EXPECT_THROW(Loop().RunPending(), std::runtime_error);
    EXPECT_EQ((std::vector<int>{1}), order);
    EXPECT_THROW(Loop().RunPending(), std::bad_function_call);
    Pump();
    EXPECT_EQ((std::vector<int>{1, 4}), order);
    // The block was released: readers and later posts work as before.
    EXPECT_TRUE(m_dispatcher->AcquireReadBlock());
    m_dispatcher->Post([&] { order.push_back(5); });
    Pump();
    EXPECT_EQ((std::vector<int>{1, 4, 5}), order);
}

TEST_F(DispatcherTest, MisuseIsReportedClearly) {
    EXPECT_THROW(BlockableDispatcher(nullptr), std::invalid_argument);
    BlockableDispatcher notShared(MainThreadDispatcher::GetInstance());
    EXPECT_THROW(notShared.Post([] {}), std::bad_weak_ptr);
    EXPECT_THROW(notShared.AcquireReadBlock(), std::bad_weak_ptr);
    EXPECT_THROW(m_dispatcher->Dispatch(flclientbase::IDispatcher::Call()), std::bad_function_call);
}

}  // namespace
