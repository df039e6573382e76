#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/post.hpp>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AsyncTestSupport.h"
#include "Core/Helper/AsyncWrapper/BasicIOService.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Version/Edition.h"
#include "Platform/System/HardwareInfo.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flasynctest;
using flasyncwrapper::GetGlobalIOService;
using flasyncwrapper::GetWorkerThreadCount;

class GlobalIOServiceTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        fltest::CoreRuntime::TearDown();
        flplatform::HardwareInfo::SetNumberOfProcessorsForTests(std::nullopt);
    }
};

TEST_F(GlobalIOServiceTest, WorkerThreadsFromTheEnvironmentWhenInRange) {
    flplatform::HardwareInfo::SetNumberOfProcessorsForTests(3u);
    struct Case {
        std::optional<std::string> value;
        unsigned long expected;
    };
    const std::vector<Case> cases = {
        {"8", 8}, {"1", 1},  {"1024", 1024}, {"+8", 8}, {"0", 3},           {"1025", 3},       {"", 3},
        {"x", 3}, {"8x", 3}, {" 8", 3},      {"-8", 3}, {"99999999999", 3}, {std::nullopt, 3},
    };
    for (const auto& testCase : cases) {
        ScopedEnvironment environment("FL_WORKERTHREADS", testCase.value);
        EXPECT_EQ(GetWorkerThreadCount(), testCase.expected)
            << "FL_WORKERTHREADS=" << testCase.value.value_or("(unset)");
    }
}

TEST_F(GlobalIOServiceTest, WorkerThreadsFromTheHardwareAndTheEdition) {
    ScopedEnvironment environment("FL_WORKERTHREADS", std::nullopt);
    struct Case {
        unsigned hardware;
        std::optional<uint32_t> edition;
        unsigned long expected;
    };
    const std::vector<Case> cases = {
        {1, std::nullopt, 1}, {1, 10u, 1}, {1, 28u, 1}, {1, 26u, 2}, {1, 29u, 2}, {0, std::nullopt, 1},
        {0, 10u, 1},          {0, 29u, 2}, {6, 10u, 6}, {6, 26u, 6}, {2, 27u, 2},
    };
    for (const auto& testCase : cases) {
        flversion::ResetEditionIdForTests();
        if (testCase.edition) flversion::SetEditionId(*testCase.edition);
        flplatform::HardwareInfo::SetNumberOfProcessorsForTests(testCase.hardware);
        EXPECT_EQ(GetWorkerThreadCount(), testCase.expected)
            << "hardware " << testCase.hardware << ", edition " << testCase.edition.value_or(0);
    }
}

// The threads of this process.
std::size_t ThreadCount() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                  std::filesystem::directory_iterator()));
}

// Holds every handler that reaches it until released, counting how many run at the same time.
class Gate {
public:
    void Enter() {
        std::unique_lock lock(m_mutex);
        ++m_inside;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
    }
    int Inside() {
        std::lock_guard lock(m_mutex);
        return m_inside;
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_inside = 0;
    bool m_open = false;
};

TEST_F(GlobalIOServiceTest, ProcessWideServiceRunsTheConfiguredNumberOfWorkers) {
    ScopedEnvironment environment("FL_WORKERTHREADS", std::string("8"));
    flplatform::HardwareInfo::SetNumberOfProcessorsForTests(1u);
    const std::size_t threadsBefore = ThreadCount();
    auto gate = std::make_shared<Gate>();
    for (int i = 0; i < 12; ++i) boost::asio::post(GetGlobalIOService(), [gate] { gate->Enter(); });
    // Eight new threads, and eight handlers run at once: the other four wait for a free worker.
    EXPECT_EQ(ThreadCount() - threadsBefore, 8u);
    EXPECT_TRUE(Time().RunUntil([&] { return gate->Inside() == 8; }));
    gate->Open();
    EXPECT_TRUE(Time().RunUntil([&] { return gate->Inside() == 12; }));
}

TEST_F(GlobalIOServiceTest, ConcurrentFirstCallsCreateOneService) {
    std::vector<boost::asio::io_context*> seen(8, nullptr);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            seen[i] = &GetGlobalIOService();
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    for (auto* service : seen) EXPECT_EQ(service, seen[0]);
    EXPECT_EQ(&GetGlobalIOService(), seen[0]);
}

TEST_F(GlobalIOServiceTest, ServiceRefPostsOntoTheProcessWideServiceWorkers) {
    auto ref = flasyncwrapper::CreateIOServiceRef();
    ASSERT_NE(ref, nullptr);
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> onWorker{0};
    std::atomic<int> ran{0};
    const flasyncwrapper::IIOService::Call copied = [&] {
        if (std::this_thread::get_id() != mainThread) ++onWorker;
        ++ran;
    };
    ref->Post(copied);
    ref->Post(flasyncwrapper::IIOService::Call(copied));
    EXPECT_TRUE(Time().RunUntil([&] { return ran == 2; }));
    EXPECT_EQ(onWorker.load(), 2);
}

TEST_F(GlobalIOServiceTest, ShutdownOrderDrainsTheQueueAndDestroysOnce) {
    std::atomic<int> ran{0};
    std::atomic<bool> stopping{false};
    // The handlers hold their workers until the stop is on its way, so it finds a queue to drain.
    for (int i = 0; i < 10; ++i) {
        boost::asio::post(GetGlobalIOService(), [&] {
            while (!stopping) std::this_thread::yield();
            ++ran;
        });
    }
    stopping = true;
    flasyncwrapper::StopGlobalIOService();
    EXPECT_EQ(ran.load(), 10);
    flasyncwrapper::StopGlobalIOService();  // nothing left to stop
    flasyncwrapper::DestroyGlobalIOService();
    flasyncwrapper::DestroyGlobalIOService();  // once only

    // The service is made once per process: after its destruction there is none to return.
    EXPECT_THROW(GetGlobalIOService(), std::logic_error);
    EXPECT_THROW(flasyncwrapper::CreateIOServiceRef(), std::logic_error);
}

TEST_F(GlobalIOServiceTest, StopAndDestroyWithoutAServiceDoNothing) {
    flasyncwrapper::StopGlobalIOService();
    flasyncwrapper::DestroyGlobalIOService();
    SUCCEED();
}

TEST_F(GlobalIOServiceTest, CreatingAgainReplacesTheServiceAfterStoppingTheOldOne) {
    boost::asio::io_context& first = GetGlobalIOService();
    std::atomic<bool> ranOnFirst{false};
    std::atomic<bool> replacing{false};
    boost::asio::post(first, [&] {
        while (!replacing) std::this_thread::yield();
        ranOnFirst = true;
    });
    replacing = true;
    flasyncwrapper::CreateGlobalIOService();
    EXPECT_TRUE(ranOnFirst);  // the old service drained and joined before it was deleted
    boost::asio::io_context& second = GetGlobalIOService();
    EXPECT_NE(&first, &second);

    std::atomic<bool> ranOnSecond{false};
    boost::asio::post(second, [&] { ranOnSecond = true; });
    EXPECT_TRUE(Time().RunUntil([&] { return ranOnSecond.load(); }));
}

TEST_F(GlobalIOServiceTest, TestResetAllowsManyServiceLifetimesInOneProcess) {
    for (int round = 0; round < 3; ++round) {
        flasyncwrapper::BasicIOService::SetJoinTimeLimitForTests(boost::posix_time::milliseconds(100));
        std::atomic<bool> ran{false};
        boost::asio::post(GetGlobalIOService(), [&] { ran = true; });
        EXPECT_TRUE(Time().RunUntil([&] { return ran.load(); }));
        flasyncwrapper::StopAllRecurringTimers();
        flasyncwrapper::StopGlobalIOService();
        flasyncwrapper::DestroyGlobalIOService();
        flasyncwrapper::ResetGlobalIOServiceForTests();
        EXPECT_EQ(flasyncwrapper::BasicIOService::GetJoinTimeLimit(), boost::posix_time::seconds(5));
    }
}

}  // namespace
