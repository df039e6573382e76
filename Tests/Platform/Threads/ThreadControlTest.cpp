#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>

#include "Platform/Threads/ThreadControl.h"

namespace {

using flplatform::ThreadControl;

// Runs the call on a fresh thread, so names set by a case never stay on the test's own thread.
template <typename Call>
auto OnNewThread(Call call) {
    auto result = std::async(std::launch::async, call);
    return result.get();
}

TEST(ThreadControlTest, TheNameSetIsTheOneReadBack) {
    struct Case {
        const char* name;
        std::string set;
        std::string readBack;
    };
    const Case cases[] = {
        {"short", "fl-worker", "fl-worker"},
        {"exactly the limit", "fl-io-service-1", "fl-io-service-1"},
        {"too long: cut to 15 bytes", "fl-io-service-worker-12", "fl-io-service-w"},
        // "é" is two bytes; a cut through it would leave an invalid UTF-8 tail.
        {"cut before a split character", "fl-io-service1é", "fl-io-service1"},
        {"cut after a whole character", "fl-io-servé-123", "fl-io-servé-12"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThreadControl::FitName(c.set), c.readBack);
        const auto [accepted, readBack] = OnNewThread([&] {
            const bool ok = ThreadControl::SetCurrentName(c.set);
            char raw[16] = {};
            pthread_getname_np(pthread_self(), raw, sizeof raw);
            EXPECT_EQ(ThreadControl::CurrentName(), raw);
            return std::make_pair(ok, ThreadControl::CurrentName());
        });
        EXPECT_TRUE(accepted);
        EXPECT_EQ(readBack, c.readBack);
    }
}

TEST(ThreadControlTest, ANameStaysWithItsThread) {
    const std::string before = ThreadControl::CurrentName();
    EXPECT_TRUE(OnNewThread([] { return ThreadControl::SetCurrentName("fl-other"); }));
    EXPECT_EQ(ThreadControl::CurrentName(), before);
}

TEST(ThreadControlTest, KernelThreadIdIsTheCallingThreadsOwn) {
    const long mine = ThreadControl::KernelThreadId();
    EXPECT_EQ(mine, static_cast<long>(::syscall(SYS_gettid)));
    const long other = OnNewThread([] {
        EXPECT_EQ(ThreadControl::KernelThreadId(), static_cast<long>(::syscall(SYS_gettid)));
        return ThreadControl::KernelThreadId();
    });
    EXPECT_NE(other, mine);
    // The main thread's kernel id is the process id.
    EXPECT_GT(mine, 0);
}

TEST(ThreadControlTest, RaisePriorityToMaxSetsThePolicysHighest) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread worker([released] { released.wait(); });

    EXPECT_TRUE(ThreadControl::RaisePriorityToMax(worker.native_handle()));
    int policy = 0;
    sched_param parameters{};
    ASSERT_EQ(0, pthread_getschedparam(worker.native_handle(), &policy, &parameters));
    EXPECT_EQ(sched_get_priority_max(policy), parameters.sched_priority);

    release.set_value();
    worker.join();
}

}  // namespace
