#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Threading/ThreadNaming.h"
#include "Core/Helper/Threading/TimeOfDay.h"
#include "ThreadingTestSupport.h"

namespace {

class ThreadNamingTest : public fltest::ThreadingRuntime {
protected:
    void TearDown() override {
        SetThreadNamingHook({});
        fltest::ThreadingRuntime::TearDown();
    }
};

TEST_F(ThreadNamingTest, LogCurrentThreadLogsTheNameAtVerbose) {
    LogCurrentThread(L"X");
    const auto lines = Log().RecordsWith("Thread: ");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("Thread: X", lines[0].text);
    EXPECT_EQ("+  ", lines[0].marker);  // level 70

    SetLogLevel(LogLevelInfo);
    LogCurrentThread(L"Y");
    EXPECT_EQ(1u, Log().RecordsWith("Thread: ").size());
}

TEST_F(ThreadNamingTest, TheHookGetsTheNameOnTheAnnouncingThread) {
    std::vector<std::pair<std::wstring, std::thread::id>> calls;
    SetThreadNamingHook(
        [&](const std::wstring& name) { calls.emplace_back(name, std::this_thread::get_id()); });

    // The hook is called also when the level suppresses the line.
    SetLogLevel(LogLevelCritical);
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        LogCurrentThread(L"SendProxySettings");
    }).join();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(L"SendProxySettings", calls[0].first);
    EXPECT_EQ(worker, calls[0].second);
    EXPECT_TRUE(Log().RecordsWith("Thread: ").empty());

    SetThreadNamingHook({});
    LogCurrentThread(L"Other");
    EXPECT_EQ(1u, calls.size());
}

TEST(TimeOfDayTest, GetTimeOfDayMicrosIsTheWallClockInMicroseconds) {
    using namespace std::chrono;
    const auto before = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const uint64_t micros = GetTimeOfDayMicros();
    const auto after = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // Both read the same clock; allow for a clock step between the reads.
    EXPECT_LE(static_cast<uint64_t>(before) - 1000000u, micros);
    EXPECT_GE(static_cast<uint64_t>(after) + 1000000u, micros);
    // Microseconds, not milliseconds or nanoseconds: some time after 2020-01-01 and before 2100-01-01.
    EXPECT_GT(micros, 1577836800ull * 1000000u);
    EXPECT_LT(micros, 4102444800ull * 1000000u);
}

}  // namespace
