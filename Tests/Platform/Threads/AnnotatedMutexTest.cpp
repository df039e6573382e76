#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/MutexLock.h"
#include "Platform/Threads/UniqueMutexLock.h"

namespace {

using flplatform::AnnotatedMutex;
using flplatform::MutexLock;
using flplatform::UniqueMutexLock;

class AnnotatedMutexDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The faults the checks must catch instead of hanging or passing. Each is wrong on purpose, so clang's
// analysis, which would reject it at compile time, is switched off for them.
void RelockByHolder(AnnotatedMutex& mutex) FL_NO_THREAD_SAFETY_ANALYSIS {
    MutexLock first(mutex);
    MutexLock second(mutex);
}

void TryLockByHolder(AnnotatedMutex& mutex) FL_NO_THREAD_SAFETY_ANALYSIS {
    MutexLock first(mutex);
    (void)mutex.try_lock();
}

void AssertHeldWithoutTheLock(AnnotatedMutex& mutex) { mutex.AssertHeld(); }

void AssertHeldWhileAnotherThreadHoldsIt(AnnotatedMutex& mutex) {
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        MutexLock lock(mutex);
        locked = true;
        while (!release) std::this_thread::yield();
    });
    while (!locked) std::this_thread::yield();
    mutex.AssertHeld();
    release = true;
    holder.join();
}

void AssertNotHeldUnderTheLock(AnnotatedMutex& mutex) FL_NO_THREAD_SAFETY_ANALYSIS {
    MutexLock lock(mutex);
    mutex.AssertNotHeld();
}

void UnlockByAnotherThread(AnnotatedMutex& mutex) FL_NO_THREAD_SAFETY_ANALYSIS {
    mutex.lock();
    std::thread other([&]() FL_NO_THREAD_SAFETY_ANALYSIS { mutex.unlock(); });
    other.join();
}

struct Fault {
    const char* name;
    void (*provoke)(AnnotatedMutex& mutex);
    const char* message;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class AnnotatedMutexFaultTest : public AnnotatedMutexDeathTest,
                                public ::testing::WithParamInterface<Fault> {};

TEST_P(AnnotatedMutexFaultTest, EndsTheProcessNamingTheMutex) {
    const Fault& fault = GetParam();
    AnnotatedMutex mutex("Registry");
    EXPECT_DEATH(fault.provoke(mutex), fault.message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AnnotatedMutexFaultTest,
    ::testing::Values(
        Fault{"RelockByHolder", RelockByHolder,
              "AnnotatedMutexTest.cpp:[0-9]+: mutex Registry locked again by the thread that holds it"},
        Fault{"TryLockByHolder", TryLockByHolder, "mutex Registry locked again by the thread that holds it"},
        Fault{"AssertHeldWithoutTheLock", AssertHeldWithoutTheLock,
              "AnnotatedMutexTest.cpp:[0-9]+: mutex Registry is not held by this thread"},
        Fault{"AssertHeldWhileAnotherThreadHoldsIt", AssertHeldWhileAnotherThreadHoldsIt,
              "mutex Registry is not held by this thread"},
        Fault{"AssertNotHeldUnderTheLock", AssertNotHeldUnderTheLock,
              "AnnotatedMutexTest.cpp:[0-9]+: mutex Registry is held by this thread"},
        Fault{"UnlockByAnotherThread", UnlockByAnotherThread,
              "mutex Registry unlocked by a thread that does not hold it"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnnotatedMutexDeathTest, AnUnnamedMutexSaysSo) {
    AnnotatedMutex mutex;
    EXPECT_STREQ(mutex.GetName(), "unnamed");
    EXPECT_DEATH(RelockByHolder(mutex), "mutex unnamed locked again");
}

TEST(AnnotatedMutexTest, AssertionsPassOnTheRightSide) {
    AnnotatedMutex mutex("Queue");
    mutex.AssertNotHeld();
    {
        MutexLock lock(mutex);
        mutex.AssertHeld();
    }
    mutex.AssertNotHeld();
    // Held by another thread is "not held" for this one.
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        MutexLock lock(mutex);
        locked = true;
        while (!release) std::this_thread::yield();
    });
    while (!locked) std::this_thread::yield();
    mutex.AssertNotHeld();
    EXPECT_FALSE(mutex.try_lock());
    release = true;
    holder.join();
    ASSERT_TRUE(mutex.try_lock());
    mutex.AssertHeld();
    mutex.unlock();
}

TEST(AnnotatedMutexTest, UniqueLockReleasesAndRetakes) {
    AnnotatedMutex mutex("Loop");
    UniqueMutexLock lock(mutex);
    EXPECT_TRUE(lock.OwnsLock());
    lock.unlock();
    EXPECT_FALSE(lock.OwnsLock());
    mutex.AssertNotHeld();
    {
        // Another lock may take it meanwhile.
        MutexLock other(mutex);
    }
    lock.lock();
    mutex.AssertHeld();
}

// A condition waits on the unique lock; the holder is right while the waiter sleeps (the notifier takes
// the mutex without tripping the relock check) and again when it wakes (the predicate asserts it).
TEST(AnnotatedMutexTest, ConditionWaitKeepsTheHolderRight) {
    AnnotatedMutex mutex("Condition");
    std::condition_variable_any condition;
    bool ready = false;
    int rounds = 0;
    std::thread notifier([&] {
        for (int i = 0; i < 100; ++i) {
            {
                MutexLock lock(mutex);
                ++rounds;
                ready = rounds == 100;
            }
            condition.notify_all();
        }
    });
    {
        UniqueMutexLock lock(mutex);
        condition.wait(lock, [&] {
            mutex.AssertHeld();
            return ready;
        });
        mutex.AssertHeld();
        EXPECT_EQ(rounds, 100);
    }
    notifier.join();
    mutex.AssertNotHeld();
}

}  // namespace
