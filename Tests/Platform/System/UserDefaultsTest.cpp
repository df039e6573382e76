#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/System/UserDefaults.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::UserDefaults;

class UserDefaultsTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        UserDefaults::ResetForTests();
        CoreRuntime::TearDown();
    }
};

TEST_F(UserDefaultsTest, DashedPairsSetKeys) {
    const char* const argv[] = {"/usr/bin/client", "-RunAsAgent", "YES",    "stray",
                                "-Module",         "Host",        "-Empty", ""};
    UserDefaults::SetLaunchArguments(8, argv);
    EXPECT_EQ("YES", UserDefaults::stringForKey("RunAsAgent"));
    EXPECT_EQ("Host", UserDefaults::stringForKey("Module"));
    EXPECT_EQ("", UserDefaults::stringForKey("Empty"));
    EXPECT_EQ(std::nullopt, UserDefaults::stringForKey("stray"));
    EXPECT_EQ(std::nullopt, UserDefaults::stringForKey("client"));
}

TEST_F(UserDefaultsTest, ProgramNameAndLoneKeysAreNoPairs) {
    UserDefaults::SetLaunchArguments(std::vector<std::string>{"-Program", "x", "-Module"});
    EXPECT_EQ(std::nullopt, UserDefaults::stringForKey("Program"));
    EXPECT_EQ(std::nullopt, UserDefaults::stringForKey("Module"));
    UserDefaults::SetLaunchArguments(0, nullptr);
    EXPECT_EQ(std::nullopt, UserDefaults::stringForKey("Module"));
}

TEST_F(UserDefaultsTest, LaterArgumentsReplaceEarlierOnes) {
    UserDefaults::SetLaunchArguments(std::vector<std::string>{"app", "-Module", "Full", "-Module", "ZQ"});
    EXPECT_EQ("ZQ", UserDefaults::stringForKey("Module"));
    UserDefaults::SetLaunchArguments(std::vector<std::string>{"app"});
    EXPECT_EQ(std::nullopt, UserDefaults::stringForKey("Module"));
}

TEST_F(UserDefaultsTest, BooleanValues) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"YES", true}, {"yes", true}, {"true", true}, {"TRUE", true}, {"1", true},
        {"NO", false}, {"0", false},  {"", false},    {"2", false},   {"yes please", false},
    };
    for (const auto& [value, expected] : cases) {
        UserDefaults::SetLaunchArguments(std::vector<std::string>{"app", "-Flag", value});
        EXPECT_EQ(expected, UserDefaults::boolForKey("Flag")) << value;
    }
    EXPECT_FALSE(UserDefaults::boolForKey("Missing"));
}

}  // namespace
