#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/post.hpp>
#include <boost/thread/exceptions.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "AsyncTestSupport.h"
#include "Core/Helper/AsyncWrapper/BasicIOService.h"
#include "Support/CoreRuntime.h"

namespace {

using flasyncwrapper::BasicIOService;
using namespace flasynctest;

void NoHook(unsigned long) {}

class BasicIOServiceTest : public fltest::CoreRuntime {};

TEST_F(BasicIOServiceTest, EveryWorkerCallsTheHookWithItsIndexBeforeRunning) {
    std::mutex mutex;
    std::multiset<unsigned long> indices;
    BasicIOService service(4, [&](unsigned long index) {
        std::lock_guard lock(mutex);
        indices.insert(index);
    });
    EXPECT_EQ(service.WorkerCount(), 4u);

    std::atomic<int> ran{0};
    for (int i = 0; i < 20; ++i) boost::asio::post(service.GetIOService(), [&] { ++ran; });
    service.Stop();

    EXPECT_EQ(ran.load(), 20);  // the queue drains before the workers return
    EXPECT_EQ(service.WorkerCount(), 0u);
    EXPECT_EQ(indices, (std::multiset<unsigned long>{0, 1, 2, 3}));
}

TEST_F(BasicIOServiceTest, EmptyHookIsRefused) {
    EXPECT_THROW(BasicIOService(2, BasicIOService::WorkerHook()), std::invalid_argument);
}

TEST_F(BasicIOServiceTest, StopWithNothingOutstandingReturnsWithoutWaitingForTheLimit) {
    ASSERT_EQ(BasicIOService::GetJoinTimeLimit(), boost::posix_time::seconds(5));
    BasicIOService service(3, NoHook);
    std::atomic<int> ran{0};
    std::atomic<bool> stopping{false};
    // The handlers hold their workers until Stop is on its way, so Stop finds a queue to drain.
    for (int i = 0; i < 6; ++i) {
        boost::asio::post(service.GetIOService(), [&] {
            while (!stopping) std::this_thread::yield();
            ++ran;
        });
    }

    const auto start = Clock::now();
    stopping = true;
    service.Stop();
    EXPECT_LT(MillisecondsBetween(start, Clock::now()), 2500);
    EXPECT_EQ(ran.load(), 6);

    // A second Stop does nothing.
    const auto again = Clock::now();
    service.Stop();
    EXPECT_LT(MillisecondsBetween(again, Clock::now()), 100);
    EXPECT_EQ(service.WorkerCount(), 0u);
}

TEST_F(BasicIOServiceTest, StopWithPendingTimerWaitsForTheLimitAndDropsItsHandler) {
    BasicIOService::SetJoinTimeLimitForTests(boost::posix_time::milliseconds(300));
    BasicIOService service(2, NoHook);
    auto fired = std::make_shared<std::atomic<bool>>(false);
    {
        boost::asio::deadline_timer timer(service.GetIOService());
        timer.expires_from_now(boost::posix_time::seconds(30));
        timer.async_wait([fired](const boost::system::error_code&) { *fired = true; });

        const auto start = Clock::now();
        service.Stop();
        const auto elapsed = MillisecondsBetween(start, Clock::now());
        EXPECT_GE(elapsed, 300);
        EXPECT_LT(elapsed, 3000);
        EXPECT_EQ(service.WorkerCount(), 0u);
    }  // the timer's cancellation is queued, but no worker runs it any more (all are joined)
    EXPECT_FALSE(*fired);
    service.ReleaseIOService();
    EXPECT_FALSE(*fired);
}

TEST_F(BasicIOServiceTest, CallsPostedAfterStopNeverRunAndAreDestroyedWithTheService) {
    BasicIOService service(2, NoHook);
    service.Stop();

    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    std::atomic<bool> ran{false};
    boost::asio::post(service.GetIOService(), [token = std::move(token), &ran] { ran = true; });
    EXPECT_FALSE(ran);  // no worker is left to run it
    EXPECT_FALSE(watch.expired());

    service.ReleaseIOService();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
    EXPECT_THROW(service.GetIOService(), std::logic_error);
}

TEST_F(BasicIOServiceTest, DestroyingARunningServiceStopsAndJoinsItFirst) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto service = std::make_unique<BasicIOService>(2, NoHook);
    std::atomic<bool> started{false};
    std::atomic<bool> released{false};
    boost::asio::post(service->GetIOService(), [finished, &started, &released] {
        started = true;
        while (!released) std::this_thread::yield();
        *finished = true;
    });
    ASSERT_TRUE(Time().RunUntil([&] { return started.load(); }));

    released = true;
    service.reset();  // must not end the process: the destructor joins the workers
    EXPECT_TRUE(*finished);
}

TEST_F(BasicIOServiceTest, ReleasingARunningServiceStopsItFirst) {
    BasicIOService service(2, NoHook);
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i) boost::asio::post(service.GetIOService(), [&] { ++ran; });
    service.ReleaseIOService();
    EXPECT_EQ(ran.load(), 5);
    EXPECT_EQ(service.WorkerCount(), 0u);
}

TEST_F(BasicIOServiceTest, StopOnOwnWorkerIsRefusedAndLeavesTheServiceRunning) {
    BasicIOService service(2, NoHook);
    std::mutex mutex;
    std::optional<std::string> error;
    std::atomic<bool> done{false};
    boost::asio::post(service.GetIOService(), [&] {
        try {
            service.Stop();
        } catch (const boost::thread_resource_error& e) {
            std::lock_guard lock(mutex);
            error = e.what();
        }
        done = true;
    });
    ASSERT_TRUE(Time().RunUntil([&] { return done.load(); }));
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("boost thread: trying joining itself"), std::string::npos) << *error;
    }

    // The service still runs work, and a Stop from outside still joins it.
    std::atomic<bool> later{false};
    boost::asio::post(service.GetIOService(), [&] { later = true; });
    EXPECT_TRUE(Time().RunUntil([&] { return later.load(); }));
    EXPECT_EQ(service.WorkerCount(), 2u);
    service.Stop();
    EXPECT_EQ(service.WorkerCount(), 0u);
}

TEST_F(BasicIOServiceTest, ServiceWithoutWorkersStopsAtOnce) {
    BasicIOService service(0, NoHook);
    EXPECT_EQ(service.WorkerCount(), 0u);
    service.Stop();
    service.ReleaseIOService();
}

}  // namespace
