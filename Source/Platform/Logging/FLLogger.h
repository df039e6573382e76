#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Logging/FLLogMessage.h"

namespace flplatform {

class FLLogFile;

// Maps a logger index (0 to 6) to the three-character marker written before a record's text.
using FLLogLevelValueBlock = std::function<std::string(int levelIndex)>;

// A logger of one facility. It keeps a level index from 0 to 6 for its owner to read and set, and an on/off
// state; while it is on it writes every record handed to it, whatever the record's level (testing the level
// is the caller's business). Each record is appended to the facility's file at once, as one line:
//
//   YYYY/MM/DD HH:MM:SS.mmm <pid> <thread id> <marker> <text>
//
// in local time, the marker coming from the level-value block for the record's index. A message-only record
// is the text alone. Every record ends in a newline. A logger without a file writes nothing.
class FLLogger {
public:
    FLLogger(int levelIndex, std::string facility, std::string processType, std::shared_ptr<FLLogFile> file,
             FLLogLevelValueBlock levelValueBlock);
    ~FLLogger();
    FLLogger(const FLLogger&) = delete;
    FLLogger& operator=(const FLLogger&) = delete;

    static constexpr int kMinLevelIndex = 0;
    static constexpr int kMaxLevelIndex = 6;

    // The level index, 0 to 6.
    int logLevel() const;
    // Sets the level index; values outside 0 to 6 are brought to the nearest end.
    void changeLogLevel(int levelIndex);

    // Switches writing on or off. A new logger is on.
    void changeLogState(bool on);
    bool logState() const;

    // Writes the record while the logger is on.
    void logMessage(const FLLogMessage& message);

    // Pushes what the logger wrote to the disk.
    bool flush();

    const std::string& facility() const { return m_facility; }
    const std::string& processType() const { return m_processType; }
    // The file this logger writes, or nullptr when it writes nothing.
    const std::shared_ptr<FLLogFile>& logFile() const { return m_file; }

    // The line a record becomes (without writing it); exposed so that the layout can be checked.
    static std::string FormatRecord(const FLLogMessage& message, const std::string& marker);

private:
    std::atomic<int> m_levelIndex;
    std::atomic<bool> m_on{true};
    const std::string m_facility;
    const std::string m_processType;
    const std::shared_ptr<FLLogFile> m_file;
    const FLLogLevelValueBlock m_levelValueBlock;
};

}  // namespace flplatform
