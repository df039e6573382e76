#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Application/Startup/StartupChecks.h"
#include "Core/Helper/LaunchArguments/LaunchArguments.h"
#include "Core/Helper/Version/Edition.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"

namespace {

using flapplication::StartupChecks;
using flplatform::Paths;

std::size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class StartupChecksTest : public fltest::CoreRuntime {
protected:
    // Runs the argument check on "ferrolink" followed by the arguments.
    std::optional<int> Check(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "ferrolink");
        m_out.str({});
        m_err.str({});
        return StartupChecks::CheckArguments(arguments, m_out, m_err);
    }
    std::string Out() const { return m_out.str(); }
    std::string Err() const { return m_err.str(); }

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(StartupChecksTest, HelpListsEveryLaunchArgumentAndEnds) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"--help"}, {"-Module", "Host", "--help"}}) {
        EXPECT_EQ(StartupChecks::kExitHelp, Check(arguments));
        EXPECT_EQ("", Err());
        EXPECT_EQ(StartupChecks::Usage(), Out());
    }
    const std::string usage = StartupChecks::Usage();
    EXPECT_NE(std::string::npos, usage.find("-RunAsAgent YES")) << usage;
    EXPECT_NE(std::string::npos, usage.find("-Module Full|Host")) << usage;
    // Every row of the table the readers take their keys from, with the start of its text.
    for (const auto& row : flhelper::kLaunchArguments) {
        EXPECT_NE(std::string::npos, usage.find("-" + std::string(row.key) + " " + std::string(row.value)))
            << row.key;
        EXPECT_NE(std::string::npos, usage.find(std::string(row.help.substr(0, 30)))) << row.key;
    }
    // Wrapped for a terminal.
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

TEST_F(StartupChecksTest, AnArgumentOutsideAPairEndsWithOneLine) {
    const struct {
        std::vector<std::string> arguments;
        const char* named;
    } cases[] = {
        {{"--bogus"}, "\"--bogus\""},
        // Options are not keys, also when a value follows.
        {{"--bogus", "x"}, "\"--bogus\""},
        {{"stray"}, "\"stray\""},
        {{"-"}, "\"-\""},
        {{"-Module"}, "\"-Module\" has no value"},
        {{"-Module", "Full", "stray"}, "\"stray\""},
        // The first wrong argument decides, and warnings about earlier pairs are not printed then.
        {{"-Unknown", "x", "stray", "--help"}, "\"stray\""},
        // Whatever was passed stays on one line.
        {{"two\nlines\x1b[2J"}, "\"two\\x0alines\\x1b[2J\""},
    };
    for (const auto& [arguments, named] : cases) {
        EXPECT_EQ(StartupChecks::kExitWrongArguments, Check(arguments)) << arguments.front();
        EXPECT_EQ("", Out()) << arguments.front();
        EXPECT_EQ(1u, Lines(Err())) << Err();
        EXPECT_EQ(0u, Err().rfind("ferrolink: ", 0)) << Err();
        EXPECT_NE(std::string::npos, Err().find(named)) << Err();
    }
}

TEST_F(StartupChecksTest, PairsRunOnAndUnknownKeysAreWarnedAbout) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> warned;
    } cases[] = {
        {{}, {}},
        {{"-RunAsAgent", "YES", "-Module", "Host"}, {}},
        // A value is never taken for an option or a key.
        {{"-Module", "--help"}, {}},
        {{"-RunAsAgent", "-Module"}, {}},
        {{"-Unknown", "x"}, {"\"-Unknown\""}},
        // Keys are case-sensitive, as the readers look them up.
        {{"-runasagent", "YES", "-Module", "Full", "-Other", ""}, {"\"-runasagent\"", "\"-Other\""}},
    };
    for (const auto& [arguments, warned] : cases) {
        EXPECT_EQ(std::nullopt, Check(arguments));
        EXPECT_EQ("", Out());
        EXPECT_EQ(warned.size(), Lines(Err())) << Err();
        for (const auto& key : warned) {
            EXPECT_NE(std::string::npos, Err().find("ferrolink: warning: launch argument " + key)) << Err();
        }
    }
}

TEST_F(StartupChecksTest, TheLogFolderIsCreatedPrivate) {
    flversion::SetEditionId(10);
    std::ostringstream err;
    EXPECT_EQ(std::nullopt, StartupChecks::CheckLogFolder(err));
    EXPECT_EQ("", err.str());
    struct stat info {};
    ASSERT_EQ(0, stat((Home() + "/Library/Logs/Ferrolink").c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(0700u, info.st_mode & 07777);
    // An existing folder is fine.
    EXPECT_EQ(std::nullopt, StartupChecks::CheckLogFolder(err));
    EXPECT_EQ("", err.str());
}

TEST_F(StartupChecksTest, WithoutAHomeOrALogFolderTheProgramEnds) {
    flversion::SetEditionId(10);
    // A file where the logs folder should be.
    const std::string blocked = Home() + "/blocked";
    ASSERT_TRUE(Paths::CreatePrivateDirectories(blocked + "/Library"));
    std::ofstream(blocked + "/Library/Logs") << "not a folder";

    const struct {
        std::optional<std::string> home;
        const char* reason;
    } cases[] = {
        {std::nullopt, "no home directory"},
        {std::string(), "no home directory"},
        {std::string("/home/\xff\xfe"), "not valid UTF-8"},
        {blocked, "cannot create the log folder"},
    };
    for (const auto& [home, reason] : cases) {
        Paths::SetHomeLookupForTests([home = home](uid_t) { return home; });
        std::ostringstream err;
        EXPECT_EQ(StartupChecks::kExitNoLogFolder, StartupChecks::CheckLogFolder(err)) << reason;
        EXPECT_EQ(1u, Lines(err.str())) << err.str();
        EXPECT_EQ(0u, err.str().rfind("ferrolink: ", 0)) << err.str();
        EXPECT_NE(std::string::npos, err.str().find(reason)) << err.str();
    }
    // The blocked case names the folder and why.
    std::ostringstream err;
    StartupChecks::CheckLogFolder(err);
    EXPECT_NE(std::string::npos, err.str().find(blocked + "/Library/Logs/Ferrolink/")) << err.str();
    EXPECT_NE(std::string::npos, err.str().find("Not a directory")) << err.str();
}

}  // namespace
