#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Core/Management/MacHelpers/FLPowerManagement.h"
#include "Platform/Power/RecordingPowerManagement.h"
#include "Platform/Power/SystemPowerManagement.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace flmachelpers {
namespace {

using Call = flplatform::RecordingPowerManagement::Call;

class FLPowerManagementTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        flplatform::SystemPowerManagement::SetGlobalForTests(m_power);
        FLPowerManagement::sharedInstance().resetForTests();
    }
    void TearDown() override {
        FLPowerManagement::sharedInstance().resetForTests();
        flplatform::SystemPowerManagement::SetGlobalForTests(nullptr);
        fltest::CoreRuntime::TearDown();
    }

    std::shared_ptr<flplatform::RecordingPowerManagement> m_power =
        std::make_shared<flplatform::RecordingPowerManagement>();
};

TEST_F(FLPowerManagementTest, BeginningTwiceKeepsTheFirstActivityAndEndingWithoutOneDoesNothing) {
    FLPowerManagement& power = FLPowerManagement::sharedInstance();
    power.endActivity();
    EXPECT_TRUE(m_power->Calls().empty());

    power.startDelayingIdleSleep();
    power.beginActivity();
    EXPECT_TRUE(power.hasActivity());
    power.stopDelayingIdleSleep();
    power.endActivity();
    EXPECT_FALSE(power.hasActivity());

    const uint64_t options = flplatform::IPowerManagement::kActivityUserInitiated |
                             flplatform::IPowerManagement::kActivityIdleDisplaySleepDisabled;
    const std::vector<Call> expected = {
        {"begin", options, "Ferrolink session is active"},
        {"end", 1, ""},
    };
    EXPECT_EQ(m_power->Calls(), expected);
    EXPECT_FALSE(power.isActivityAPIAvailable());
}

TEST_F(FLPowerManagementTest, UserActivityPassesThePreviousAssertionAndStoresZeroOnFailure) {
    fltest::LogCapture log;
    PostUserActivity();
    EXPECT_EQ(FLPowerManagement::sharedInstance().userActivityAssertionId(), 1u);
    PostUserActivity();
    EXPECT_EQ(FLPowerManagement::sharedInstance().userActivityAssertionId(), 2u);
    m_power->SetDeclarationsFail(true);
    PostUserActivity();
    EXPECT_EQ(FLPowerManagement::sharedInstance().userActivityAssertionId(), 0u);

    const std::vector<Call> expected = {
        {"declare", 0, "Ferrolink user activity"},
        {"declare", 1, "Ferrolink user activity"},
        {"declare", 2, "Ferrolink user activity"},
    };
    EXPECT_EQ(m_power->Calls(), expected);
    EXPECT_EQ(m_power->LastKind(), flplatform::IPowerManagement::UserActivityKind::Remote);
    EXPECT_EQ(log.Count(L"DisplayWakeup"), 3u);
}

TEST_F(FLPowerManagementTest, TheSystemsPowerManagementDeclaresNothingSoTheIdIsZero) {
    flplatform::SystemPowerManagement::SetGlobalForTests(nullptr);
    PostUserActivity();
    EXPECT_EQ(FLPowerManagement::sharedInstance().userActivityAssertionId(), 0u);
}

}  // namespace
}  // namespace flmachelpers
