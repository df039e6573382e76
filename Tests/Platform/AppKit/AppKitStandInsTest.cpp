#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AppKitFakes.h"
#include "Platform/AppKit/FLCoreUIInitialization.h"
#include "Platform/AppKit/FLOSActivityManager.h"
#include "Platform/AppKit/FLSingletonRegistry.h"
#include "Platform/AppKit/PasteboardProviderController.h"
#include "Platform/AppKit/TimeToFirstScreenTracingManager.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flplatform;

class AppKitStandInsTest : public fltest::CoreRuntime {
protected:
    fltest::CallLog log;
};

TEST_F(AppKitStandInsTest, ResetSharedInstancesDropsThemNewestFirstAndForgetsThem) {
    FLSingletonRegistry::registerSharedInstance("First", [this] { log.Add("drop First"); });
    FLSingletonRegistry::registerSharedInstance("Second", [this] { log.Add("drop Second"); });
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}), FLSingletonRegistry::registeredNames());

    FLSingletonRegistry::resetSharedInstances();
    FLSingletonRegistry::resetSharedInstances();

    EXPECT_EQ((std::vector<std::string>{"drop Second", "drop First"}), log.Entries());
    EXPECT_TRUE(FLSingletonRegistry::registeredNames().empty());
}

TEST_F(AppKitStandInsTest, PasteboardControllerIsEmptyUntilInstalledAndDroppedByTheReset) {
    EXPECT_EQ(nullptr, PasteboardProviderController::sharedInstance());
    auto controller = std::make_shared<fltest::RecordingPasteboardProviderController>(log);
    std::weak_ptr<PasteboardProviderController> weak = controller;
    PasteboardProviderController::setSharedInstance(std::move(controller));
    ASSERT_NE(nullptr, PasteboardProviderController::sharedInstance());
    PasteboardProviderController::sharedInstance()->shutdown();
    EXPECT_EQ((std::vector<std::string>{"PasteboardProviderController.shutdown"}), log.Entries());

    FLSingletonRegistry::resetSharedInstances();
    EXPECT_EQ(nullptr, PasteboardProviderController::sharedInstance());
    EXPECT_TRUE(weak.expired());
}

TEST_F(AppKitStandInsTest, BreadcrumbsKeepTheActionsInOrderAndAreBounded) {
    FLOSActivityManager::breadcrumbForAction(1);
    FLOSActivityManager::breadcrumbForAction(7);
    EXPECT_EQ((std::vector<int64_t>{1, 7}), FLOSActivityManager::breadcrumbs());

    for (std::size_t i = 0; i < FLOSActivityManager::kMaxBreadcrumbs; ++i)
        FLOSActivityManager::breadcrumbForAction(100);
    const auto crumbs = FLOSActivityManager::breadcrumbs();
    ASSERT_EQ(FLOSActivityManager::kMaxBreadcrumbs, crumbs.size());
    EXPECT_EQ(100, crumbs.front());
}

TEST_F(AppKitStandInsTest, CoreUIInitializationIsRemembered) {
    EXPECT_FALSE(FLCoreUIInitialization::isInitialized());
    FLCoreUIInitialization::initializeCoreUI();
    EXPECT_TRUE(FLCoreUIInitialization::isInitialized());
}

TEST_F(AppKitStandInsTest, TraceResultsReachesTheInstalledManagerOnly) {
    TimeToFirstScreenTracingManager::traceResults();
    EXPECT_TRUE(log.Entries().empty());
    fltest::RecordingTimeToFirstScreenTracingManager::Install(log);
    TimeToFirstScreenTracingManager::traceResults();
    EXPECT_EQ((std::vector<std::string>{"TimeToFirstScreenTracingManager.traceResults"}), log.Entries());
}

}  // namespace
