#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <boost/format.hpp>
#include <boost/thread/thread.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Threading/Thread.h"
#include "ThreadingTestSupport.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kGenerous = 2s;

// The thread identifier as the log renders it.
std::string IdText(const boost::thread::id& id) {
    return flstd::WideToUtf8((boost::wformat(L"%1%") % id).str());
}

class ThreadTest : public fltest::ThreadingRuntime {};

TEST_F(ThreadTest, RunsTheCallOnItsOwnThreadAndJoinsItOnce) {
    boost::thread::id callThread;
    Thread thread([&] { callThread = boost::this_thread::get_id(); });
    thread.Start();

    EXPECT_TRUE(thread.weakJoin(false));
    EXPECT_NE(boost::thread::id(), callThread);
    EXPECT_NE(boost::this_thread::get_id(), callThread);
    // Already joined: nothing left to join.
    EXPECT_FALSE(thread.weakJoin(false));
    EXPECT_FALSE(thread.weakJoin(true));
}

TEST_F(ThreadTest, WeakJoinOnANeverStartedThreadReturnsFalseAndLogsNothing) {
    Thread thread([] {});
    const auto before = Log().Records().size();
    EXPECT_FALSE(thread.weakJoin(false));
    EXPECT_FALSE(thread.weakJoin(true));
    EXPECT_EQ(before, Log().Records().size());
}

TEST_F(ThreadTest, AnInterruptedCallEndsTheThreadNormally) {
    std::atomic<bool> reachedEnd{false};
    Thread thread([&] {
        throw boost::thread_interrupted();
        reachedEnd = true;
    });
    thread.Start();

    EXPECT_TRUE(thread.weakJoin(false));
    EXPECT_FALSE(reachedEnd);
    const auto lines = Log().RecordsWith("terminated by interruption");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("operator() - thread terminated by interruption", lines[0].text);
    EXPECT_EQ("   ", lines[0].marker);  // level 100
}

TEST_F(ThreadTest, TheInterruptionLineFollowsTheLogLevel) {
    SetLogLevel(LogLevelWarning);
    Thread thread([] { throw boost::thread_interrupted(); });
    thread.Start();
    EXPECT_TRUE(thread.weakJoin(false));
    EXPECT_TRUE(Log().RecordsWith("interruption").empty());
}

TEST_F(ThreadTest, DestroyingTheWrapperInsideItsOwnCallDetachesTheThread) {
    std::promise<void> started;
    std::shared_future<void> startedFuture = started.get_future().share();
    // Shared with the detached thread, which may still be inside set_value when the test goes on.
    auto finished = std::make_shared<std::promise<boost::thread::id>>();
    std::future<boost::thread::id> done = finished->get_future();
    std::unique_ptr<Thread> holder;
    holder = std::make_unique<Thread>([&holder, startedFuture, finished] {
        startedFuture.wait();
        const boost::thread::id self = boost::this_thread::get_id();
        holder.reset();  // joins itself: must detach instead of deadlocking
        finished->set_value(self);
    });
    holder->Start();
    started.set_value();

    ASSERT_EQ(std::future_status::ready, done.wait_for(kGenerous));
    const boost::thread::id self = done.get();
    EXPECT_EQ(nullptr, holder);

    const auto lines = Log().RecordsWith("detached itself");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("weakJoin - thread " + IdText(self) + " has succesfully detached itself", lines[0].text);
    EXPECT_EQ("   ", lines[0].marker);  // level 100
}

TEST_F(ThreadTest, StartWhileTheThreadIsStillJoinableThrowsAndLeavesItRunning) {
    std::atomic<int> runs{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Thread thread([&] {
        ++runs;
        released.wait();
    });
    thread.Start();
    EXPECT_THROW(thread.Start(), std::logic_error);

    release.set_value();
    EXPECT_TRUE(thread.weakJoin(false));
    EXPECT_EQ(1, runs);

    // After the join the wrapper can run its call again; a thread that has ended but was not joined yet is
    // still joinable, so starting over it is refused as well.
    thread.Start();
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    while (runs < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_THROW(thread.Start(), std::logic_error);
    EXPECT_TRUE(thread.weakJoin(false));
    EXPECT_EQ(2, runs);
}

TEST_F(ThreadTest, TheDestructorWaitsForTheCall) {
    std::atomic<bool> finished{false};
    {
        Thread thread([&] {
            std::this_thread::sleep_for(30ms);
            finished = true;
        });
        thread.Start();
    }
    EXPECT_TRUE(finished);
}

TEST_F(ThreadTest, AJoinInterruptedInTheJoiningThreadReturnsFalseAndLogs) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> innerFinished{false};
    std::promise<bool> firstJoin;
    std::promise<bool> secondJoin;

    boost::thread owner([&] {
        Thread inner([&] {
            released.wait();
            innerFinished = true;
        });
        inner.Start();
        // The owner was interrupted before it got here, so the join throws at once.
        firstJoin.set_value(inner.weakJoin(true));
        release.set_value();
        // The interruption is used up; this join waits for the call.
        secondJoin.set_value(inner.weakJoin(true));
    });
    owner.interrupt();

    std::future<bool> first = firstJoin.get_future();
    std::future<bool> second = secondJoin.get_future();
    ASSERT_EQ(std::future_status::ready, second.wait_for(kGenerous));
    owner.join();
    EXPECT_FALSE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_TRUE(innerFinished);

    const auto lines = Log().RecordsWith("interrupted during");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("weakJoin - interrupted during a join() call", lines[0].text);
    EXPECT_EQ("!! ", lines[0].marker);  // level 300
}

TEST_F(ThreadTest, TheDestructorOfAnInterruptedOwnerDoesNotEndTheProcess) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto innerDone = std::make_shared<std::promise<void>>();
    std::future<void> innerDoneFuture = innerDone->get_future();

    boost::thread owner([released, innerDone] {
        Thread inner([released, innerDone] {
            released.wait();
            innerDone->set_value();
        });
        inner.Start();
        // Leaving the scope joins; the join is interrupted, so the thread is detached and runs on.
    });
    owner.interrupt();
    owner.join();

    release.set_value();
    EXPECT_EQ(std::future_status::ready, innerDoneFuture.wait_for(kGenerous));
    EXPECT_EQ(1u, Log().RecordsWith("interrupted during a join() call").size());
}

// Braces: with parentheses the statement reads as a declaration of Thread::Call (clang refuses it).
TEST_F(ThreadTest, AnEmptyCallIsRefused) { EXPECT_THROW(Thread{Thread::Call{}}, std::invalid_argument); }

TEST_F(ThreadTest, RaisePriorityToMaxOnARunningThread) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    boost::thread worker([released] { released.wait(); });

    EXPECT_TRUE(Thread::RaisePriorityToMax(worker));
    int policy = 0;
    sched_param parameters{};
    ASSERT_EQ(0, pthread_getschedparam(worker.native_handle(), &policy, &parameters));
    EXPECT_EQ(sched_get_priority_max(policy), parameters.sched_priority);

    release.set_value();
    worker.join();
    EXPECT_TRUE(Log().RecordsWith("Unable to increase").empty());
}

TEST_F(ThreadTest, RaisePriorityToMaxWithoutAThreadLogsAndFails) {
    boost::thread none;
    EXPECT_FALSE(Thread::RaisePriorityToMax(none));
    const auto lines = Log().RecordsWith("Unable to increase");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("Unable to increase the thread priority for thread " + IdText(none.get_id()), lines[0].text);
    EXPECT_EQ("!  ", lines[0].marker);  // level 200
}

}  // namespace
