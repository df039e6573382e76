#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Management/MacHelpers/CommonApplication.h"
#include "Core/Management/MacHelpers/DistributedNotificationCenter.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"

namespace flmachelpers {
namespace {

class TestApplication : public CommonApplication {
public:
    explicit TestApplication(bool preconditions) : m_preconditions(preconditions) {}

    void initializeBranding() override { calls.push_back("initializeBranding"); }
    bool verifyPreconditions() override {
        calls.push_back("verifyPreconditions");
        return m_preconditions;
    }
    void selfSetup() override { calls.push_back("selfSetup"); }
    std::wstring executableAbbreviation() override {
        calls.push_back("executableAbbreviation");
        return L"T";
    }
    uint32_t determineEdition() override {
        calls.push_back("determineEdition:" + CrashShutdownLine());
        return 10;
    }
    void logStartup() override { calls.push_back("logStartup:" + std::to_string(flversion::GetEditionId())); }
    void registerSignalHandler() override { calls.push_back("registerSignalHandler"); }
    void registerForShutdownNotifications() override { calls.push_back("registerForShutdownNotifications"); }

    static std::string CrashShutdownLine() {
        const std::string text = flplatform::ProcessInfo::crashReporterInfoString();
        const std::size_t at = text.rfind('\n');
        return at == std::string::npos ? text : text.substr(at + 1);
    }

    std::vector<std::string> calls;

private:
    bool m_preconditions;
};

class CommonApplicationTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        DistributedNotificationCenter::defaultCenter().resetForTests();
        flplatform::ProcessInfo::setCrashReporterInfoString({});
        fltest::CoreRuntime::TearDown();
    }
};

TEST_F(CommonApplicationTest, InitRunsTheSetUpStepsAndRefusesFailedPreconditions) {
    const auto application = CommonApplication::init<TestApplication>(true);
    ASSERT_TRUE(application);
    const std::vector<std::string> expected = {"initializeBranding", "executableAbbreviation",
                                               "verifyPreconditions", "selfSetup"};
    EXPECT_EQ(application->calls, expected);
    EXPECT_TRUE(application->signalHandler().empty());
    EXPECT_TRUE(application->notificationHandler().empty());

    EXPECT_EQ(CommonApplication::init<TestApplication>(false), nullptr);
}

TEST_F(CommonApplicationTest, StartupRunsItsStepsInOrderAndShutdownSwitchesTheCrashText) {
    const auto application = CommonApplication::init<TestApplication>(true);
    ASSERT_TRUE(application);
    application->calls.clear();
    EXPECT_TRUE(application->startup());
    const std::vector<std::string> expected = {"determineEdition:Shutdown:              No", "logStartup:10",
                                               "registerSignalHandler", "registerForShutdownNotifications"};
    EXPECT_EQ(application->calls, expected);
    EXPECT_EQ(flversion::GetEditionId(), 10u);

    application->shutdown();
    EXPECT_EQ(TestApplication::CrashShutdownLine(), "Shutdown:              Yes");
}

TEST_F(CommonApplicationTest, ASignalHandlerRunsItsBlockOnTheMainLoop) {
    auto application = CommonApplication::init<TestApplication>(true);
    ASSERT_TRUE(application);
    int runs = 0;
    ASSERT_TRUE(application->addSignalHandlerWithSignal(SIGUSR1, [&runs] { ++runs; }));
    EXPECT_FALSE(application->addSignalHandlerWithSignal(SIGKILL, [] {}));
    ASSERT_EQ(application->signalHandler().size(), 1u);

    std::raise(SIGUSR1);
    // The signal arrives on a thread of the I/O service, which then posts the block: a real wait.
    EXPECT_TRUE(
        flplatform::MainLoop::Main().RunUntil([&runs] { return runs == 1; }, std::chrono::seconds(10)));
    application.reset();
}

TEST_F(CommonApplicationTest, ANotificationHandlerDeliversOnTheMainLoopWhileItExists) {
    auto application = CommonApplication::init<TestApplication>(true);
    ASSERT_TRUE(application);
    std::vector<std::string> seen;
    application->addNotificationHandlerWithName(
        "FLComeToForegroundDistributedNotification",
        [&seen](const std::string& name, const std::string& object) { seen.push_back(name + "/" + object); });
    ASSERT_EQ(application->notificationHandler().size(), 1u);
    EXPECT_EQ(application->notificationHandler()[0]->suspensionBehavior(), 4);

    DistributedNotificationCenter::defaultCenter().postNotification("Other", "x");
    DistributedNotificationCenter::defaultCenter().postNotification(
        "FLComeToForegroundDistributedNotification", "G");
    EXPECT_TRUE(seen.empty());
    flplatform::MainLoop::Main().RunPending();
    EXPECT_EQ(seen, std::vector<std::string>{"FLComeToForegroundDistributedNotification/G"});

    DistributedNotificationCenter::defaultCenter().postNotification(
        "FLComeToForegroundDistributedNotification", "H");
    application.reset();
    flplatform::MainLoop::Main().RunPending();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(CommonApplicationTest, BuildVersionIsTheGeneratedNumbersAndHash) {
    const flversion::BuildVersion version = CommonApplication::buildVersion();
    EXPECT_EQ(version,
              flversion::BuildVersion(FL_BUILD_VERSION_MAJOR, FL_BUILD_VERSION_MINOR, FL_BUILD_VERSION_BUILD,
                                      FL_BUILD_VERSION_EXTRA, FL_BUILD_SCM_HASH));
}

}  // namespace
}  // namespace flmachelpers
