#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Application/Delegate/BuildServerGuard.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/Process/CommandRunner.h"
#include "Platform/System/UserDefaults.h"
#include "Support/CoreRuntime.h"

namespace {

using flapplication::BuildServerGuard;
using flplatform::CommandRunner;

class BuildServerGuardTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        CommandRunner::SetHookForTests([this](const CommandRunner::Invocation& invocation) {
            started.push_back(invocation.argv);
            return CommandRunner::Outcome{true, 0};
        });
    }
    void TearDown() override {
        BuildServerGuard::SetAccountNameForTests(std::nullopt);
        flplatform::UserDefaults::SetLaunchArguments(std::vector<std::string>{});
        CoreRuntime::TearDown();
    }

    static std::string CurrentUser() {
        return flplatform::ProcessInfo::UserNameOfUid(flplatform::getProcessOwnerUID()).value_or("");
    }

    std::vector<std::vector<std::string>> started;
};

TEST_F(BuildServerGuardTest, WithoutAConfiguredAccountItNeverFires) {
    BuildServerGuard::SetAccountNameForTests(std::string());
    EXPECT_FALSE(BuildServerGuard::IsProcessOwnerBuildServerUser());
    EXPECT_EQ(std::nullopt, BuildServerGuard::Check());
    EXPECT_TRUE(started.empty());
}

TEST_F(BuildServerGuardTest, AnotherAccountGoesOn) {
    BuildServerGuard::SetAccountNameForTests(CurrentUser() + "-build");
    EXPECT_EQ(std::nullopt, BuildServerGuard::Check());
    EXPECT_TRUE(started.empty());
}

TEST_F(BuildServerGuardTest, TheBuildServerAccountEndsWithStatusZeroUnlessItIsAnAgent) {
    ASSERT_FALSE(CurrentUser().empty());
    BuildServerGuard::SetAccountNameForTests(CurrentUser());
    EXPECT_EQ(std::optional<int>(0), BuildServerGuard::Check());
    EXPECT_TRUE(started.empty());
}

TEST_F(BuildServerGuardTest, AsAnAgentOfTheBuildServerAccountItUnloadsTheGuiAgentAndGoesOn) {
    BuildServerGuard::SetAccountNameForTests(CurrentUser());
    flplatform::UserDefaults::SetLaunchArguments(std::vector<std::string>{"ferrolink", "-RunAsAgent", "YES"});
    EXPECT_EQ(std::nullopt, BuildServerGuard::Check());
    ASSERT_EQ(1u, started.size());
    ASSERT_GE(started[0].size(), 3u);
    EXPECT_EQ("launchctl", started[0][0]);
    EXPECT_EQ("unload", started[0][1]);
}

}  // namespace
