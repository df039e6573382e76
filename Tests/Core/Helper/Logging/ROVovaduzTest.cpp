#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Logging/ROVovaduz.h"
#include "Support/CoreRuntime.h"

namespace {

class ROVovaduzTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        InitLoggers(L"G");
    }

    std::vector<std::string> MainLines() const {
        std::ifstream in(Home() + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(ROVovaduzTest, LogDirectoryIsTheFrontsAsUtf8) {
    EXPECT_EQ(Home() + "/Library/Logs/Ferrolink/", ROVovaduz::sharedInstance().logDirectory());
    EXPECT_EQ(&ROVovaduz::sharedInstance(), &ROVovaduz::sharedInstance());
}

TEST_F(ROVovaduzTest, EachFormTestsItsOwnLevel) {
    const ROVovaduz& log = ROVovaduz::sharedInstance();
    SetLogLevel(LogLevelWarning);
    log.logMessage("info dropped");
    log.logWithFormat(boost::wformat(L"info %1% dropped") % 1);
    log.logWarningMessage("warning \xc3\xa4");
    log.logErrorWithFormat(boost::wformat(L"error %1%") % 2);
    log.logDebugMessage("debug never");
    log.logDebugWithFormat(boost::wformat(L"debug %1%") % 3);

    SetLogLevel(0);
    log.logDebugMessage("debug never");
    log.logWithFormat(boost::wformat(L"info %1%") % 4);
    log.logWarningWithFormat(boost::wformat(L"warning %1%") % 5);
    log.logErrorMessage("error 6");

    const auto lines = MainLines();
    ASSERT_EQ(5u, lines.size());
    EXPECT_TRUE(lines[0].ends_with(" !   warning \xc3\xa4")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" !!  error 2")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("     info 4")) << lines[2];
    EXPECT_TRUE(lines[3].ends_with(" !   warning 5")) << lines[3];
    EXPECT_TRUE(lines[4].ends_with(" !!  error 6")) << lines[4];
}

}  // namespace
