#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/regex.hpp>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Logging/FLLogFile.h"
#include "Platform/Logging/FLLogFileGenerator.h"
#include "Platform/Logging/FLLogMessage.h"
#include "Platform/Logging/FLLogger.h"
#include "Platform/Logging/FLLoggerFactory.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::FLLogFileGenerator;
using flplatform::FLLogger;
using flplatform::FLLoggerFactory;
using flplatform::FLLogMessage;

const char* const kMarkers[] = {"   ", "++ ", "+  ", "   ", "!  ", "!! ", "!!!"};

std::string Marker(int index) { return index >= 0 && index <= 6 ? kMarkers[index] : "!!!"; }

FLLogMessage Record(const std::string& text, int index, bool messageOnly = false) {
    FLLogMessage message;
    message.setMessage(text);
    message.setLogLevel(index);
    message.setMessageOnly(messageOnly);
    return message;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(0, ::stat(path.c_str(), &info)) << path;
    return info.st_mode & 07777;
}

class FLLoggerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        FLLoggerFactory::resetForTests();
        FLLoggerFactory::setLogLevelValueBlock(Marker);
        logDir = Home() + "/Library/Logs/Product";
        mainPath = logDir + "/main.log";
        FLLoggerFactory::setLogFilePathForFacility("main.facility", mainPath);
    }
    void TearDown() override {
        FLLoggerFactory::resetForTests();
        CoreRuntime::TearDown();
    }

    std::string logDir;
    std::string mainPath;
};

TEST_F(FLLoggerTest, RecordsFollowTheFixedLayoutWithTheirMarker) {
    auto logger = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "G");
    EXPECT_EQ(3, logger->logLevel());
    EXPECT_EQ("G", logger->processType());
    for (int index = 0; index <= 6; ++index)
        logger->logMessage(Record("CFoo::Bar: line " + std::to_string(index), index));

    const auto lines = ReadLines(mainPath);
    ASSERT_EQ(7u, lines.size());
    const std::string pid = std::to_string(getpid());
    const std::string tid = std::to_string(gettid());
    for (int index = 0; index <= 6; ++index) {
        SCOPED_TRACE(index);
        boost::smatch match;
        ASSERT_TRUE(boost::regex_match(
            lines[index], match,
            boost::regex(R"((\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\.\d{3}) (\d+) (\d+) (.{3}) (.*))")))
            << lines[index];
        EXPECT_EQ(pid, match[2]);
        EXPECT_EQ(tid, match[3]);
        EXPECT_EQ(Marker(index), match[4]);
        EXPECT_EQ("CFoo::Bar: line " + std::to_string(index), match[5]);
    }
    // The error marker is followed by the separating blank: two blanks before the text.
    EXPECT_NE(std::string::npos, lines[5].find(" !!  CFoo::Bar: line 5"));
}

TEST_F(FLLoggerTest, FileIsPrivateAndNewDirectoriesToo) {
    auto logger = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "G");
    logger->logMessage(Record("text", 3));
    EXPECT_EQ(0600u, ModeOf(mainPath));
    EXPECT_EQ(0700u, ModeOf(logDir));
    EXPECT_EQ(0700u, ModeOf(Home() + "/Library/Logs"));
    EXPECT_EQ(0700u, ModeOf(Home() + "/Library"));
}

TEST_F(FLLoggerTest, LoggerSwitchedOffWritesNothingAndOnAgainWrites) {
    auto logger = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "G");
    EXPECT_TRUE(logger->logState());
    logger->changeLogState(false);
    logger->logMessage(Record("dropped", 3));
    EXPECT_FALSE(std::filesystem::exists(mainPath));
    logger->changeLogState(true);
    logger->logMessage(Record("kept", 3));
    const auto lines = ReadLines(mainPath);
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(lines[0].ends_with(" kept"));
}

TEST_F(FLLoggerTest, RecordsBelowTheLoggersOwnIndexAreStillWritten) {
    // The level test belongs to the caller; the logger writes what it is handed.
    auto logger = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(6, "main.facility", "G");
    logger->logMessage(Record("debug line", 1));
    const auto lines = ReadLines(mainPath);
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(lines[0].ends_with(" ++  debug line"));
}

TEST_F(FLLoggerTest, LevelIndexStaysWithinZeroToSix) {
    auto logger = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(9, "main.facility", "G");
    EXPECT_EQ(6, logger->logLevel());
    for (const auto& [given, kept] :
         std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {5, 5}, {7, 6}, {-1, 0}}) {
        logger->changeLogLevel(given);
        EXPECT_EQ(kept, logger->logLevel()) << given;
    }
}

TEST_F(FLLoggerTest, MessageOnlyRecordIsTheBareText) {
    auto logger = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "G");
    logger->logMessage(Record("just this", 5, true));
    logger->logMessage(Record("", 3, true));
    EXPECT_EQ("just this\n\n", ReadAll(mainPath));
}

TEST_F(FLLoggerTest, FacilityWithoutFileWritesNothing) {
    FLLoggerFactory::setLogFilePathForFacility("empty.facility", "");
    auto withEmptyPath = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "empty.facility", "");
    auto unnamed = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "unknown.facility", "");
    EXPECT_EQ(nullptr, withEmptyPath->logFile());
    EXPECT_EQ(nullptr, unnamed->logFile());
    withEmptyPath->logMessage(Record("nowhere", 3));
    unnamed->logMessage(Record("nowhere", 3));
    EXPECT_FALSE(std::filesystem::exists(Home() + "/Library"));
}

TEST_F(FLLoggerTest, ConcurrentWritersGiveWholeLines) {
    // Two loggers on the same file share its lock as well.
    auto first = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "G");
    auto second = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "");
    ASSERT_EQ(first->logFile(), second->logFile());

    constexpr int kThreads = 4;
    constexpr int kRecords = 250;
    const std::string payload(300, 'x');
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            auto& logger = thread % 2 ? first : second;
            for (int record = 0; record < kRecords; ++record) {
                logger->logMessage(
                    Record("T" + std::to_string(thread) + "R" + std::to_string(record) + " " + payload, 3));
            }
        });
    }
    for (auto& thread : threads) thread.join();

    const auto lines = ReadLines(mainPath);
    ASSERT_EQ(static_cast<size_t>(kThreads * kRecords), lines.size());
    const boost::regex layout(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \d+ \d+     (T\d+R\d+) x{300})");
    std::set<std::string> seen;
    for (const auto& line : lines) {
        boost::smatch match;
        ASSERT_TRUE(boost::regex_match(line, match, layout)) << line;
        seen.insert(match[1]);
    }
    EXPECT_EQ(static_cast<size_t>(kThreads * kRecords), seen.size());
}

TEST_F(FLLoggerTest, GeneratingCopiesToAnotherPathAndLeavesTheLiveFileInPlace) {
    FLLoggerFactory::setLogFilePathForFacility("incoming.facility", logDir + "/in.txt");
    auto main = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "G");
    auto incoming = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "incoming.facility", "");
    main->logMessage(Record("main record", 3));
    incoming->logMessage(Record("incoming record", 0));

    FLLogFileGenerator generator(Marker, "main.facility", "incoming.facility", "outgoing.facility");
    const std::string before = ReadAll(mainPath);

    // Its own path: the file stays as it is.
    EXPECT_TRUE(generator.generateLogFileAtURL(mainPath));
    EXPECT_TRUE(generator.generateLogFileAtURL(logDir + "/./main.log", 40000));
    EXPECT_EQ(before, ReadAll(mainPath));

    // Another path: a private copy.
    const std::string exported = Home() + "/export.log";
    EXPECT_TRUE(generator.generateLogFileAtURL(exported));
    EXPECT_EQ(before, ReadAll(exported));
    EXPECT_EQ(0600u, ModeOf(exported));
    EXPECT_TRUE(generator.generateIncomingConnectionLogFileAtURL(Home() + "/in-copy.txt"));
    EXPECT_EQ(ReadAll(logDir + "/in.txt"), ReadAll(Home() + "/in-copy.txt"));

    // A later copy replaces the earlier one.
    main->logMessage(Record("second record", 3));
    EXPECT_TRUE(generator.generateLogFileAtURL(exported));
    EXPECT_EQ(2u, ReadLines(exported).size());

    // Facilities without a logger here give nothing.
    EXPECT_FALSE(generator.generateOutgoingConnectionLogFileAtURL(Home() + "/out.txt"));
    EXPECT_FALSE(generator.generateDataTransceiverLogFileAtURL(Home() + "/rm.log", "rm.facility"));
    EXPECT_FALSE(std::filesystem::exists(Home() + "/out.txt"));
    EXPECT_FALSE(std::filesystem::exists(Home() + "/rm.log"));
}

TEST_F(FLLoggerTest, GeneratingCreatesMissingFoldersAndFailsCleanlyWhereItCannotWrite) {
    auto main = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "G");
    main->logMessage(Record("main record", 3));
    FLLogFileGenerator generator(Marker, "main.facility", "", "");

    EXPECT_TRUE(generator.generateLogFileAtURL(Home() + "/new/folder/export.log"));
    EXPECT_EQ(0700u, ModeOf(Home() + "/new"));
    EXPECT_EQ(ReadAll(mainPath), ReadAll(Home() + "/new/folder/export.log"));

    // A file stands where the folder would have to be.
    std::ofstream(Home() + "/blocker") << "x";
    EXPECT_FALSE(generator.generateLogFileAtURL(Home() + "/blocker/export.log"));
    EXPECT_EQ(1u, ReadLines(mainPath).size());
}

TEST_F(FLLoggerTest, LoggerForFacilityFindsOnlyLiveLoggers) {
    auto logger = FLLoggerFactory::createASLLoggerWithROVovaduzLevel(3, "main.facility", "G");
    EXPECT_EQ(logger, FLLoggerFactory::loggerForFacility("main.facility"));
    EXPECT_EQ(nullptr, FLLoggerFactory::loggerForFacility("other.facility"));
    logger.reset();
    EXPECT_EQ(nullptr, FLLoggerFactory::loggerForFacility("main.facility"));
}

}  // namespace
