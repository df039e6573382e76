// The whole program frame in one process, for the end-to-end check of RunDelegateDriver.sh: the real delegate
// and core bootstrap with the recording stand-ins of the core's services installed, so the core starts. The
// test is disabled in the normal runs: it runs the application's loop until the process gets SIGTERM.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Bootstrap/BootstrapFakes.h"
#include "Application/Bootstrap/RunCore.h"
#include "Application/Core/CoreFakes.h"
#include "Application/Delegate/FLAppDelegateBriskel.h"
#include "Application/Delegate/MainWindowHolder.h"
#include "Application/History/SessionHistoryManagerInstance.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/MessageLayer/CMessageLayer.h"
#include "Application/UIFactories/UIFactoriesFakes.h"
#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/ControlCommands/FLControlCommandIPCHandler.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"
#include "Platform/AppKit/HeadlessApplication.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace fltest {
namespace {

// The real delegate, with the core application object of the tests (the real desktop application over
// the recording stand-ins) and a launch check that lets the driver run beside a running client.
class DriverAppDelegate : public flapplication::FLAppDelegateBriskel {
public:
    static std::shared_ptr<DriverAppDelegate> Make(std::shared_ptr<BootstrapTestApplication> application) {
        std::shared_ptr<DriverAppDelegate> delegate(new DriverAppDelegate(std::move(application)));
        delegate->finishInit();
        return delegate;
    }

protected:
    explicit DriverAppDelegate(std::shared_ptr<BootstrapTestApplication> application)
        : m_application(std::move(application)) {}

    void setupCustomConfiguration(const std::optional<std::wstring>&) override {}
    std::shared_ptr<flapplication::FLApplicationCommonCoreBriskel> makeCoreApplication(
        const std::optional<std::wstring>&) override {
        return std::make_shared<TestCoreBridge>(m_application);
    }

private:
    std::shared_ptr<BootstrapTestApplication> m_application;
};

class DelegateDriverTest : public BootstrapFixture {
protected:
    void SetUp() override {
        BootstrapFixture::SetUp();
        backendRoot->behavioralStatisticsHandler = std::make_shared<SilentStatisticsHandler>();
        application = std::make_shared<BootstrapTestApplication>(log);
        application->backendRoot = backendRoot;
    }
    void TearDown() override {
        application.reset();
        flapplication::MainWindowHolder::Reset();
        BootstrapFixture::TearDown();
    }

    std::shared_ptr<BootstrapTestApplication> application;
};

TEST_F(DelegateDriverTest, DISABLED_RunsUntilTerminated) {
    LogCapture capture;
    auto& app = flplatform::HeadlessApplication::Shared();
    // Once the loop runs the driver says so, and the caller may send its signal.
    flplatform::MainLoop::Main().Post([&app] {
        std::cout << "driver: running=" << (app.isRunning() ? 1 : 0)
                  << " mainWindow=" << (flapplication::MainWindowHolder::Get() ? 1 : 0) << std::endl;
    });

    const int status = app.Run(DriverAppDelegate::Make(application));

    EXPECT_EQ(0, status);
    // The lines of the termination, in log order, for the caller.
    const std::vector<std::string> wanted = {"Received SIGTERM", "teardownApplicationObjects()",
                                             "teardownCore()", "ShutDownOnce",
                                             "applicationShouldTerminate -> terminateNow"};
    for (const auto& record : capture.Records()) {
        for (const auto& text : wanted) {
            if (record.text.find(text) != std::string::npos) std::cout << "driver-log: " << text << std::endl;
        }
    }
}

}  // namespace
}  // namespace fltest
