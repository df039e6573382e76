#pragma once

// The logging front: level numbers, the level test callers make before composing a line, and the
// operations that render a line and hand it to the logging layer. Every component logs through here.
//
// A caller writes a line of level N only when GetLogLevel() <= N; use FL_LOG / FL_LOG_FORMAT, which make
// that test before the text is built. None of the Log* functions tests the level itself.

#include <boost/format.hpp>
#include <boost/system/error_code.hpp>
#include <exception>
#include <string>
#include <system_error>

#include "Core/Helper/Logging/LogCategory.h"

// Message levels. The current level is always one of 0 ("LogAll", everything is written) or these.
constexpr int LogLevelAll = 0;
constexpr int LogLevelDebug = 50;
constexpr int LogLevelVerbose = 70;
constexpr int LogLevelInfo = 100;
constexpr int LogLevelWarning = 200;
constexpr int LogLevelError = 300;
constexpr int LogLevelCritical = 400;

// Writes the wide text at the level when the current level allows it; the text is built only then.
#define FL_LOG(level, wideTextExpression)                                     \
    do {                                                                      \
        if (GetLogLevel() <= (level)) LogText((wideTextExpression), (level)); \
    } while (0)

// Writes the boost::wformat at the level when the current level allows it; the format is built only then.
#define FL_LOG_FORMAT(level, boostWideFormatExpression)                                \
    do {                                                                               \
        if (GetLogLevel() <= (level)) LogFormat((boostWideFormatExpression), (level)); \
    } while (0)

// Level and state of the main log.

// The current level: 0, 50, 70, 100, 200, 300 or 400. 0 before InitLoggers.
int GetLogLevel();
// Sets the main log's level; a number without a level of its own (150, -1, 1000) counts as 400.
void SetLogLevel(int level);
// Switches the main log on or off.
void SetLogState(bool on);

// "Critical" (400 and above), "Error" (300-399), "Warning" (200-299), "Info" (100-199), "Verbose" (70-99),
// "Debug" (50-69), "LogAll" (0-49), "Logging deactivated" (negative).
std::wstring LogLevelName(int level);
// The three-character marker: "++ " (50), "+  " (70), "!  " (200), "!! " (300), "!!!" (400); three blanks for
// every other number.
std::wstring LogLevelMarker(int level);
// The logger index: 0, 50, 70, 100, 200, 300 give 0 to 5; every other number gives 6.
int LogLevelToLoggerIndex(int level);
// Back from an index: 0 to 5 give 0, 50, 70, 100, 200, 300; every other index gives 400.
int LoggerIndexToLogLevel(int index);
// The marker of a logger index, as UTF-8 (an index above 5 counts as 400).
std::string LogLevelMarkerForIndex(int index);
// The name, a blank and the number in parentheses, e.g. "Info (100)".
std::wstring DescribeLogLevel(int level);

// Writing to the main log.

void LogText(const std::wstring& text, int level);
void LogTextForCategory(int level, const LogCategory& category, const std::wstring& text);
void LogFormat(const boost::wformat& format, int level);
void LogFormatForCategory(int level, const LogCategory& category, const boost::wformat& format);
// The rendered UTF-8 text is converted strictly: a text that is not valid UTF-8 becomes an empty line.
void LogNarrowFormat(const boost::format& format, int level);
// "<prefix> exception: <what>" at 300.
void LogException(const wchar_t* prefix, const std::exception& exception);
void LogExceptionFormat(const boost::wformat& format, const std::exception& exception);
// "<prefix> errorcode: <message>(<value>)" at 300.
void LogErrorCode(const std::wstring& prefix, const boost::system::error_code& error);
void LogErrorCode(const std::wstring& prefix, const std::error_code& error);
void LogErrorCodeFormat(const boost::wformat& format, const boost::system::error_code& error);
void LogErrorCodeFormat(const boost::wformat& format, const std::error_code& error);

// Special-purpose logs. Each switches its logger on and writes the line; none tests a level.

void LogIncomingConnection(const std::wstring& text);  // at 0
void LogOutgoingConnection(const std::wstring& text);  // at 0
void LogFileTransfer(int level, const std::wstring& text);
void LogClipboard(int level, const std::wstring& text);
void LogCloudStorage(int level, const std::wstring& text);
void LogFileBox(int level, const std::wstring& text);
void LogSendFile(int level, const std::wstring& text);

// Set-up and files.

// Creates the eight loggers of the process, writing into the log directory as it is now; later calls do
// nothing. The process name is "G" for the client.
void InitLoggers(const std::wstring& processName);
// Brings every log into its file in the log directory; returns the main log file's full path (the bare
// file name when the log directory is empty). The limit only matters at Verbose.
std::wstring ExportLogFiles(bool limitVerbose);
std::wstring GenerateLogFiles();
// "<owner's home>/Library/Logs/Ferrolink/" ("/Library/Logs/Gathra/" in the meeting-brand edition); empty when
// the process owner has no entry in the user database.
std::wstring GetLogDirectory();

// Pushes what every logger wrote to the disk. The loggers stay, so that lines logged later (while the
// process's static objects are destroyed, say) are still written. The application's shutdown calls it.
void FlushLoggers();

// Tests only: drops the loggers (closing their files) so that the next InitLoggers creates them again.
void ResetLoggersForTests();
