#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/regex.hpp>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/Edition.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"
#include "Support/TemporaryDirectory.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(0, ::stat(path.c_str(), &info)) << path;
    return info.st_mode & 07777;
}

// "<date> <time> <pid> <tid> <marker> <text>"; captures marker and text.
const boost::regex kLineLayout(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \d+ \d+ (.{3}) (.*))");

class LoggingTest : public fltest::CoreRuntime {
protected:
    std::string LogDir() const { return Home() + "/Library/Logs/Ferrolink"; }
    std::string MainLog() const { return LogDir() + "/Ferrolink_15_Logfile.log"; }
    std::vector<std::string> MainLines() const { return ReadLines(MainLog()); }

    // The text of the last main-log line, after checking its layout and marker.
    std::string LastText(const std::string& marker) const {
        const auto lines = MainLines();
        if (lines.empty()) return "<no line>";
        boost::smatch match;
        if (!boost::regex_match(lines.back(), match, kLineLayout))
            return "<bad layout: " + lines.back() + ">";
        EXPECT_EQ(marker, match[1].str());
        return match[2];
    }
};

TEST_F(LoggingTest, BeforeInitNothingIsWrittenAndTheLevelIsZero) {
    EXPECT_EQ(0, GetLogLevel());
    LogText(L"lost", LogLevelCritical);
    LogIncomingConnection(L"lost");
    LogSendFile(LogLevelInfo, L"lost");
    SetLogLevel(LogLevelError);
    SetLogState(true);
    EXPECT_EQ(0, GetLogLevel());
    EXPECT_FALSE(std::filesystem::exists(Home() + "/Library"));

    InitLoggers(L"G");
    EXPECT_EQ(LogLevelInfo, GetLogLevel());
    SetLogLevel(LogLevelWarning);
    InitLoggers(L"G");  // once per process: the loggers stay as they are
    EXPECT_EQ(LogLevelWarning, GetLogLevel());
}

TEST_F(LoggingTest, SetLogLevelKeepsOnlyLevelsOfTheirOwn) {
    InitLoggers(L"G");
    const std::vector<std::pair<int, int>> cases = {{400, 400}, {150, 400}, {70, 70},   {0, 0},
                                                    {50, 50},   {100, 100}, {200, 200}, {300, 300},
                                                    {-1, 400},  {1000, 400}};
    for (const auto& [set, expected] : cases) {
        SetLogLevel(set);
        EXPECT_EQ(expected, GetLogLevel()) << set;
    }
}

TEST_F(LoggingTest, NamesMarkersAndIndicesOfLevels) {
    struct Case {
        int level;
        const wchar_t* name;
        const wchar_t* marker;
        int index;
    };
    const Case cases[] = {
        {-1, L"Logging deactivated", L"   ", 6},
        {0, L"LogAll", L"   ", 0},
        {49, L"LogAll", L"   ", 6},
        {50, L"Debug", L"++ ", 1},
        {60, L"Debug", L"   ", 6},
        {70, L"Verbose", L"+  ", 2},
        {99, L"Verbose", L"   ", 6},
        {100, L"Info", L"   ", 3},
        {150, L"Info", L"   ", 6},
        {200, L"Warning", L"!  ", 4},
        {300, L"Error", L"!! ", 5},
        {399, L"Error", L"   ", 6},
        {400, L"Critical", L"!!!", 6},
        {1000, L"Critical", L"   ", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(c.name, LogLevelName(c.level));
        EXPECT_EQ(c.marker, LogLevelMarker(c.level));
        EXPECT_EQ(c.index, LogLevelToLoggerIndex(c.level));
    }
    const std::pair<int, int> indexToLevel[] = {{0, 0},   {1, 50},  {2, 70},  {3, 100},
                                                {4, 200}, {5, 300}, {6, 400}, {7, 400}};
    for (const auto& [index, level] : indexToLevel) EXPECT_EQ(level, LoggerIndexToLogLevel(index)) << index;
    EXPECT_EQ("++ ", LogLevelMarkerForIndex(1));
    EXPECT_EQ("   ", LogLevelMarkerForIndex(3));
    EXPECT_EQ("!!!", LogLevelMarkerForIndex(6));
    EXPECT_EQ("!!!", LogLevelMarkerForIndex(9));
    EXPECT_EQ(L"Verbose (70)", DescribeLogLevel(70));
    EXPECT_EQ(L"Info (100)", DescribeLogLevel(100));
    EXPECT_EQ(L"Logging deactivated (-1)", DescribeLogLevel(-1));
}

TEST_F(LoggingTest, OneLinePerLevelWithItsMarkerInThePrivateMainLog) {
    InitLoggers(L"G");
    SetLogLevel(0);
    const std::pair<int, std::string> levels[] = {{0, "   "},   {50, "++ "},  {70, "+  "}, {100, "   "},
                                                  {200, "!  "}, {300, "!! "}, {400, "!!!"}};
    for (const auto& [level, marker] : levels) FL_LOG(level, L"CFoo::Bar: level " + std::to_wstring(level));

    const auto lines = MainLines();
    ASSERT_EQ(std::size(levels), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        boost::smatch match;
        ASSERT_TRUE(boost::regex_match(lines[i], match, kLineLayout)) << lines[i];
        EXPECT_EQ(levels[i].second, match[1].str());
        EXPECT_EQ("CFoo::Bar: level " + std::to_string(levels[i].first), match[2].str());
    }
    EXPECT_NE(std::string::npos, lines[5].find(" !!  CFoo::Bar: level 300"));
    EXPECT_EQ(0600u, ModeOf(MainLog()));
    for (const char* folder : {"/Library", "/Library/Logs", "/Library/Logs/Ferrolink"}) {
        EXPECT_EQ(0700u, ModeOf(Home() + folder)) << folder;
    }
}

TEST_F(LoggingTest, MacroComposesNothingBelowTheCurrentLevel) {
    InitLoggers(L"G");
    int composed = 0;
    const auto text = [&composed] {
        ++composed;
        return std::wstring(L"CFoo::Bar: composed");
    };
    FL_LOG(LogLevelVerbose, text());
    FL_LOG_FORMAT(LogLevelDebug, boost::wformat(L"%1%") % text());
    EXPECT_EQ(0, composed);
    EXPECT_FALSE(std::filesystem::exists(MainLog()));

    FL_LOG(LogLevelInfo, text());
    FL_LOG_FORMAT(LogLevelWarning, boost::wformat(L"CFoo::Bar: %1% and %2%") % 7 % L"x");
    EXPECT_EQ(1, composed);
    const auto lines = MainLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_TRUE(lines[0].ends_with("     CFoo::Bar: composed")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" !   CFoo::Bar: 7 and x")) << lines[1];
}

TEST_F(LoggingTest, SetLogStateSwitchesTheMainLog) {
    InitLoggers(L"G");
    LogText(L"one", LogLevelInfo);
    SetLogState(false);
    LogText(L"dropped", LogLevelCritical);
    EXPECT_EQ(1u, MainLines().size());
    SetLogState(true);
    LogText(L"two", LogLevelInfo);
    EXPECT_EQ("two", LastText("   "));
    EXPECT_EQ(2u, MainLines().size());
}

TEST_F(LoggingTest, ErrorCodesExceptionsAndFormats) {
    InitLoggers(L"G");
    LogErrorCode(L"X", boost::system::error_code(ENOENT, boost::system::system_category()));
    EXPECT_EQ("X errorcode: No such file or directory(2)", LastText("!! "));
    LogErrorCode(L"Y", std::make_error_code(std::errc::permission_denied));
    EXPECT_EQ("Y errorcode: Permission denied(13)", LastText("!! "));
    LogErrorCodeFormat(boost::wformat(L"CFoo[%1%]::Bar:") % 42,
                       boost::system::error_code(-5, boost::system::generic_category()));
    EXPECT_NE(std::string::npos, LastText("!! ").find("CFoo[42]::Bar: errorcode: "));
    EXPECT_TRUE(LastText("!! ").ends_with("(-5)"));

    LogException(L"CFoo::Bar:", std::runtime_error("gr\xc3\xbc\xc3\x9f"
                                                   "e"));
    EXPECT_EQ(
        "CFoo::Bar: exception: gr\xc3\xbc\xc3\x9f"
        "e",
        LastText("!! "));
    LogExceptionFormat(boost::wformat(L"CFoo::%1%:") % L"Baz", std::logic_error("bad"));
    EXPECT_EQ("CFoo::Baz: exception: bad", LastText("!! "));
    LogException(nullptr, std::logic_error("bad"));
    EXPECT_EQ(" exception: bad", LastText("!! "));
}

TEST_F(LoggingTest, NarrowFormatsAreCheckedUtf8) {
    InitLoggers(L"G");
    LogNarrowFormat(boost::format("CFoo::Bar: %1%") % "\xc3\xa4", LogLevelWarning);
    EXPECT_EQ("CFoo::Bar: \xc3\xa4", LastText("!  "));
    LogNarrowFormat(boost::format("CFoo::Bar: %1%") % "\xff\xfe", LogLevelWarning);
    EXPECT_EQ("", LastText("!  "));
}

TEST_F(LoggingTest, FormatWithTooFewArgumentsIsStillWritten) {
    InitLoggers(L"G");
    LogFormat(boost::wformat(L"CFoo::Bar: %1% of %2%") % 3, LogLevelInfo);
    EXPECT_EQ("CFoo::Bar: 3 of ", LastText("   "));
    LogNarrowFormat(boost::format("CFoo::Bar: %1%"), LogLevelInfo);
    EXPECT_EQ("CFoo::Bar: ", LastText("   "));
}

TEST_F(LoggingTest, CategoryFormsWriteToTheMainLog) {
    InitLoggers(L"G");
    static const LogCategory category;
    EXPECT_FALSE(category.Id().is_nil());
    EXPECT_NE(category.Id(), LogCategory().Id());
    LogTextForCategory(LogLevelWarning, category, L"CFoo::Bar: text");
    EXPECT_EQ("CFoo::Bar: text", LastText("!  "));
    LogFormatForCategory(LogLevelError, category, boost::wformat(L"CFoo::Bar: %1%") % 5);
    EXPECT_EQ("CFoo::Bar: 5", LastText("!! "));
}

TEST_F(LoggingTest, SpecialPurposeLogsHaveTheirOwnFilesAndAlwaysWrite) {
    InitLoggers(L"G");
    SetLogState(false);  // the main log's switch does not concern them
    LogIncomingConnection(L"incoming");
    LogOutgoingConnection(L"outgoing");
    LogFileTransfer(LogLevelInfo, L"file transfer");
    LogClipboard(LogLevelDebug, L"clipboard");
    LogCloudStorage(LogLevelWarning, L"cloud storage");
    LogFileBox(LogLevelError, L"file box");
    LogSendFile(LogLevelCritical, L"send file");

    const std::pair<const char*, std::string> files[] = {
        {"Connections_incoming.txt", "    incoming"},
        {"Connections.txt", "    outgoing"},
        {"Ferrolink_15_Logfile_FileTransfer.log", "    file transfer"},
        {"Ferrolink_15_Logfile_Clipboard.log", " ++  clipboard"},
        {"Ferrolink_15_Logfile_CloudStorage.log", " !   cloud storage"},
        {"Ferrolink_15_Logfile_FileBox.log", " !!  file box"},
        {"Ferrolink_15_Logfile_SendFile.log", " !!! send file"},
    };
    for (const auto& [file, ending] : files) {
        const auto lines = ReadLines(LogDir() + "/" + file);
        ASSERT_EQ(1u, lines.size()) << file;
        EXPECT_TRUE(boost::regex_match(lines[0], kLineLayout)) << lines[0];
        EXPECT_TRUE(lines[0].ends_with(ending)) << lines[0];
        EXPECT_EQ(0600u, ModeOf(LogDir() + "/" + file));
    }
    EXPECT_FALSE(std::filesystem::exists(MainLog()));
}

TEST_F(LoggingTest, LogDirectoryOfTheOwnersHome) {
    EXPECT_EQ(flstd::Utf8ToWide(Home()) + L"/Library/Logs/Ferrolink/", GetLogDirectory());
    flversion::SetEditionId(28);
    EXPECT_TRUE(GetLogDirectory().ends_with(L"/Library/Logs/Gathra/"));
    EXPECT_EQ(flstd::Utf8ToWide(Home()) + L"/Library/Logs/Gathra/", GetLogDirectory());
}

TEST_F(LoggingTest, TrailingSlashOfTheHomeIsNotDoubled) {
    flplatform::Paths::SetHomeLookupForTests(
        [](uid_t) { return std::optional<std::string>("/home/someone/"); });
    EXPECT_EQ(L"/home/someone/Library/Logs/Ferrolink/", GetLogDirectory());
    flplatform::Paths::SetHomeLookupForTests([](uid_t) { return std::optional<std::string>("/"); });
    EXPECT_EQ(L"/Library/Logs/Ferrolink/", GetLogDirectory());
}

TEST_F(LoggingTest, WithoutAUserDatabaseEntryNothingIsWrittenAnywhere) {
    flplatform::Paths::SetHomeLookupForTests([](uid_t) { return std::optional<std::string>(); });
    EXPECT_EQ(L"", GetLogDirectory());

    // Work in an empty folder to see that nothing lands in the working directory.
    fltest::TemporaryDirectory cwd;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd.Path());
    InitLoggers(L"G");
    LogText(L"nowhere", LogLevelCritical);
    LogIncomingConnection(L"nowhere");
    EXPECT_EQ(L"Ferrolink_15_Logfile.log", ExportLogFiles(false));
    EXPECT_EQ(L"Ferrolink_15_Logfile.log", GenerateLogFiles());
    const bool empty = std::filesystem::is_empty(cwd.Path());
    std::filesystem::current_path(previous);
    EXPECT_TRUE(empty);
    EXPECT_FALSE(std::filesystem::exists(Home() + "/Library"));
}

TEST_F(LoggingTest, ExportReturnsTheMainLogAndKeepsTheLiveFiles) {
    InitLoggers(L"G");
    LogText(L"kept", LogLevelInfo);
    LogIncomingConnection(L"in");
    EXPECT_EQ(flstd::Utf8ToWide(MainLog()), ExportLogFiles(false));
    SetLogLevel(LogLevelVerbose);
    EXPECT_EQ(flstd::Utf8ToWide(MainLog()), ExportLogFiles(true));
    EXPECT_EQ(1u, MainLines().size());
    EXPECT_EQ(1u, ReadLines(LogDir() + "/Connections_incoming.txt").size());
    // Logs that this process never wrote are not made up.
    EXPECT_FALSE(std::filesystem::exists(LogDir() + "/Connections.txt"));
    EXPECT_FALSE(std::filesystem::exists(LogDir() + "/Monitoring_Logfile.log"));
    EXPECT_FALSE(std::filesystem::exists(LogDir() + "/EndpointProtection_Logfile.log"));
}

TEST_F(LoggingTest, ExportIntoAnotherLogDirectoryCopiesTheLogs) {
    InitLoggers(L"G");
    LogText(L"kept", LogLevelInfo);
    LogClipboard(LogLevelInfo, L"clip");
    flversion::SetEditionId(28);  // the log directory now lies elsewhere
    const std::string gathra = Home() + "/Library/Logs/Gathra";
    EXPECT_EQ(flstd::Utf8ToWide(gathra + "/Ferrolink_15_Logfile.log"), ExportLogFiles(false));
    EXPECT_EQ(MainLines(), ReadLines(gathra + "/Ferrolink_15_Logfile.log"));
    EXPECT_EQ(ReadLines(LogDir() + "/Ferrolink_15_Logfile_Clipboard.log"),
              ReadLines(gathra + "/Ferrolink_15_Logfile_Clipboard.log"));
    EXPECT_EQ(0600u, ModeOf(gathra + "/Ferrolink_15_Logfile.log"));
}

TEST_F(LoggingTest, ResetStartsAFreshSetUnderAnotherHome) {
    InitLoggers(L"G");
    SetLogLevel(LogLevelError);
    LogText(L"first home", LogLevelError);

    fltest::TemporaryDirectory otherHome;
    const std::string other = otherHome.Path();
    ResetLoggersForTests();
    EXPECT_EQ(0, GetLogLevel());
    flplatform::Paths::SetHomeLookupForTests([other](uid_t) { return std::optional<std::string>(other); });
    InitLoggers(L"G");
    EXPECT_EQ(LogLevelInfo, GetLogLevel());
    LogText(L"second home", LogLevelInfo);
    EXPECT_EQ(1u, MainLines().size());
    const auto lines = ReadLines(other + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log");
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(lines[0].ends_with("second home"));
}

TEST_F(LoggingTest, ManyThreadsInitialiseOnceAndLogWholeLines) {
    constexpr int kThreads = 4;
    constexpr int kLines = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            InitLoggers(L"G");
            for (int i = 0; i < kLines; ++i) {
                FL_LOG(LogLevelInfo,
                       L"CFoo::Bar: thread " + std::to_wstring(t) + L" line " + std::to_wstring(i));
                if (i == kLines / 2) SetLogLevel(LogLevelInfo);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const auto lines = MainLines();
    ASSERT_EQ(static_cast<size_t>(kThreads * kLines), lines.size());
    for (const auto& line : lines) EXPECT_TRUE(boost::regex_match(line, kLineLayout)) << line;
}

}  // namespace
