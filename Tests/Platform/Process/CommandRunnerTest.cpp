#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Process/CommandRunner.h"
#include "Platform/Process/PackageInstaller.h"

namespace flplatform {
namespace {

class CommandRunnerTest : public ::testing::Test {
protected:
    void TearDown() override {
        CommandRunner::ResetForTests();
        PackageInstaller::ResetForTests();
    }
};

TEST_F(CommandRunnerTest, RunsARealProgramAndReportsItsExitStatus) {
    const CommandRunner::Outcome ok = CommandRunner::Run({"/bin/true"});
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitStatus, 0);

    const CommandRunner::Outcome failing = CommandRunner::Run({"false"});  // looked up in PATH
    EXPECT_TRUE(failing.started);
    EXPECT_EQ(failing.exitStatus, 1);

    const CommandRunner::Outcome background = CommandRunner::Start({"/bin/true"});
    EXPECT_TRUE(background.started);
    EXPECT_FALSE(background.exitStatus.has_value());
}

TEST_F(CommandRunnerTest, AMissingProgramStartsNothing) {
    for (const bool wait : {true, false}) {
        EXPECT_FALSE(CommandRunner::Execute({"/nonexistent/dir/no-such-program", "arg"}, wait).started)
            << wait;
        EXPECT_FALSE(CommandRunner::Execute({"no-such-program-in-path-7f3a"}, wait).started) << wait;
    }
    EXPECT_FALSE(CommandRunner::Run({}).started);
    EXPECT_FALSE(CommandRunner::Run({""}).started);
}

TEST_F(CommandRunnerTest, PassesEveryArgumentUnchangedWithoutAShell) {
    // The shell here is the program under test's own choice of checker: it receives its script and the
    // three arguments and tests that they arrived as three, byte for byte.
    const std::string script =
        "[ \"$#\" = 3 ] && [ \"$1\" = 'a;b' ] && [ \"$2\" = 'x  y' ] && [ \"$3\" = '$(false)|*' ]";
    const CommandRunner::Outcome outcome =
        CommandRunner::Run({"/bin/sh", "-c", script, "sh", "a;b", "x  y", "$(false)|*"});
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.exitStatus, 0);

    // A command line with a separator is one program name, not two commands.
    EXPECT_FALSE(CommandRunner::Run({"/bin/true;/bin/true"}).started);
}

TEST_F(CommandRunnerTest, TheTestHookSeesTheArgumentVectorInsteadOfAStart) {
    std::vector<CommandRunner::Invocation> seen;
    CommandRunner::SetHookForTests([&seen](const CommandRunner::Invocation& invocation) {
        seen.push_back(invocation);
        return CommandRunner::Outcome{true, 0};
    });
    CommandRunner::Start({"launchctl", "unload", "a;b"});
    CommandRunner::Run({"/nonexistent/program"});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (CommandRunner::Invocation{{"launchctl", "unload", "a;b"}, false}));
    EXPECT_EQ(seen[1], (CommandRunner::Invocation{{"/nonexistent/program"}, true}));

    CommandRunner::ResetForTests();
    EXPECT_FALSE(CommandRunner::Run({"/nonexistent/program"}).started);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CommandRunnerTest, ThisPlatformHasNoPackageInstaller) {
    EXPECT_FALSE(PackageInstaller::StartInstaller("/tmp/some.pkg"));
    std::string handed;
    PackageInstaller::SetHookForTests([&handed](const std::string& path) {
        handed = path;
        return true;
    });
    EXPECT_TRUE(PackageInstaller::StartInstaller("/tmp/some.pkg"));
    EXPECT_EQ(handed, "/tmp/some.pkg");
}

}  // namespace
}  // namespace flplatform
