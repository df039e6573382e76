#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/EventHub/CEventHub.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Helper/MainThread/MainThreadCallLinux.h"
#include "Core/Helper/Shutdown/CoreShutdown.h"
#include "Core/Helper/Version/Edition.h"
#include "Platform/MainQueue/BackgroundQueue.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"
#include "Support/TemporaryDirectory.h"

namespace {

using namespace std::chrono_literals;
using flhelper::CoreShutdownMode;
using flhelper::ShutdownCoreServices;

std::size_t ThreadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts every service the shutdown ends, with their threads running.
void StartServices() {
    flshared::MainThreadCall::SetInstance(std::make_shared<flshared::MainThreadCallLinux>());
    std::promise<void> ran;
    boost::asio::post(flasyncwrapper::GetGlobalIOService(), [&ran] { ran.set_value(); });
    ran.get_future().wait();
    flplatform::BackgroundQueue::Global().PostAfter(1h, [] {});
    EXPECT_NE(nullptr, flshared::CEventHub::GetInstance());
}

// What the program does at its end, in a process of its own; answers the number of failed checks.
int ShutDownAsTheProgramDoes() {
    int failed = 0;
    const auto check = [&failed](bool passed, const char* what) {
        if (passed) return;
        std::cerr << "failed: " << what << std::endl;
        ++failed;
    };
    {
        fltest::TemporaryDirectory home;
        const std::string homePath = home.Path();
        flplatform::Paths::SetHomeLookupForTests([homePath](uid_t) { return std::optional(homePath); });
        flversion::SetEditionId(10);
        InitLoggers(L"G");
        StartServices();
        check(ThreadCount() > 1, "the services run threads");

        ShutdownCoreServices(CoreShutdownMode::ProcessExit);
        check(ThreadCount() == 1, "no thread but the main one is left");
        check(flshared::MainThreadCall::GetInstance() == nullptr, "the main-thread call is gone");
        check(flshared::CEventHub::GetInstance() == nullptr, "the event hub is gone");
        flplatform::BackgroundQueue::Global().PostAfter(0ms, [] {});
        check(flplatform::BackgroundQueue::Global().PendingCount() == 0, "later delayed calls are dropped");
        // The loggers stay for lines written while static objects are destroyed.
        FL_LOG(LogLevelError, L"written after the shutdown");
        check(ReadFile(homePath + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log")
                      .find("written after the shutdown") != std::string::npos,
              "a line logged afterwards reaches the log file");
        flplatform::Paths::SetHomeLookupForTests({});
    }
    return failed;
}

TEST(CoreShutdownTest, AtTheProcessEndNoThreadOfTheCoreIsLeft) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The process's static objects are destroyed by exit with no other thread running.
    EXPECT_EXIT(std::exit(ShutDownAsTheProgramDoes()), ::testing::ExitedWithCode(0), "");
}

class CoreShutdownForTestsTest : public fltest::CoreRuntime {};

TEST_F(CoreShutdownForTestsTest, EveryServiceCanBeCreatedAgainAfterwards) {
    flversion::SetEditionId(10);
    InitLoggers(L"G");
    StartServices();
    ShutdownCoreServices(CoreShutdownMode::ReuseForTests);
    EXPECT_EQ(nullptr, flshared::MainThreadCall::GetInstance());
    EXPECT_EQ(0u, flplatform::BackgroundQueue::Global().PendingCount());

    StartServices();
    std::promise<void> delayed;
    flplatform::BackgroundQueue::Global().PostAfter(0ms, [&delayed] { delayed.set_value(); });
    EXPECT_EQ(std::future_status::ready, delayed.get_future().wait_for(5s));
    InitLoggers(L"G");
    FL_LOG(LogLevelError, L"logged again");
    EXPECT_NE(std::string::npos,
              ReadFile(Home() + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log").find("logged again"));
}

}  // namespace
