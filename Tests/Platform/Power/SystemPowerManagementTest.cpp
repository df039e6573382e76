#include <gtest/gtest.h>

#include <memory>

#include "Platform/Power/RecordingPowerManagement.h"
#include "Platform/Power/SystemPowerManagement.h"

namespace flplatform {
namespace {

TEST(SystemPowerManagementTest, ActivitiesGetDistinctTokensAndDeclarationsFail) {
    SystemPowerManagement power;
    const auto first = power.BeginActivity(IPowerManagement::kActivityUserInitiated, "a");
    const auto second = power.BeginActivity(IPowerManagement::kActivityUserInitiated, "b");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    power.EndActivity(*first);

    uint32_t assertionId = 7;
    EXPECT_FALSE(power.DeclareUserActivity("n", IPowerManagement::UserActivityKind::Remote, assertionId));
    EXPECT_EQ(assertionId, 7u);
}

TEST(SystemPowerManagementTest, TheGlobalObjectCanBeReplacedForTests) {
    auto recording = std::make_shared<RecordingPowerManagement>();
    SystemPowerManagement::SetGlobalForTests(recording);
    EXPECT_EQ(&SystemPowerManagement::Global(), recording.get());
    SystemPowerManagement::SetGlobalForTests(nullptr);
    EXPECT_NE(dynamic_cast<SystemPowerManagement*>(&SystemPowerManagement::Global()), nullptr);
}

}  // namespace
}  // namespace flplatform
