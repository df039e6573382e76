#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "Platform/MainQueue/Dispatch.h"
#include "Platform/MainQueue/MainLoop.h"

namespace {

using namespace std::chrono_literals;
using flplatform::DispatchSync;
using flplatform::MainLoop;

TEST(DispatchTest, DispatchSyncWaitsUntilTheLoopRanTheCall) {
    MainLoop loop;
    std::thread::id ranOn;
    std::atomic<bool> returned{false};
    std::future<bool> answer = std::async(std::launch::async, [&] {
        const bool ran = DispatchSync(loop, [&] { ranOn = std::this_thread::get_id(); });
        returned = true;
        return ran;
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(returned);
    ASSERT_TRUE(loop.RunUntil([&] { return returned.load(); }, 5s));
    EXPECT_TRUE(answer.get());
    EXPECT_EQ(std::this_thread::get_id(), ranOn);
}

TEST(DispatchTest, DispatchSyncPassesTheCallsExceptionToTheCaller) {
    MainLoop loop;
    std::future<std::string> answer = std::async(std::launch::async, [&] {
        try {
            DispatchSync(loop, [] { throw std::logic_error("bad"); });
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("no exception");
    });
    ASSERT_TRUE(loop.RunUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }, 5s));
    EXPECT_EQ("bad", answer.get());
}

TEST(DispatchTest, DispatchSyncAnswersFalseWhenTheLoopDropsTheCall) {
    MainLoop loop;
    std::atomic<bool> ran{false};
    std::future<bool> answer =
        std::async(std::launch::async, [&] { return DispatchSync(loop, [&] { ran = true; }); });
    while (loop.PendingCount() == 0) std::this_thread::sleep_for(1ms);
    loop.ResetForTests();
    ASSERT_EQ(std::future_status::ready, answer.wait_for(5s));
    EXPECT_FALSE(answer.get());
    EXPECT_FALSE(ran);
}

}  // namespace
