#include "Platform/Logging/FLLogger.h"

#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "Platform/Logging/FLLogFile.h"

namespace flplatform {
namespace {

// "YYYY/MM/DD HH:MM:SS.mmm <pid> <tid> " in local time.
std::string RecordPrefix() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    char buffer[96];
    const int length = std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d.%03ld %ld %ld ",
                                     local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec, now.tv_nsec / 1000000L,
                                     static_cast<long>(getpid()), static_cast<long>(gettid()));
    if (length <= 0) return {};
    return std::string(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1));
}

}  // namespace

FLLogger::FLLogger(int levelIndex, std::string facility, std::string processType,
                   std::shared_ptr<FLLogFile> file, FLLogLevelValueBlock levelValueBlock)
    : m_levelIndex(std::clamp(levelIndex, kMinLevelIndex, kMaxLevelIndex)),
      m_facility(std::move(facility)),
      m_processType(std::move(processType)),
      m_file(std::move(file)),
      m_levelValueBlock(std::move(levelValueBlock)) {}

FLLogger::~FLLogger() = default;

int FLLogger::logLevel() const { return m_levelIndex.load(std::memory_order_relaxed); }

void FLLogger::changeLogLevel(int levelIndex) {
    m_levelIndex.store(std::clamp(levelIndex, kMinLevelIndex, kMaxLevelIndex), std::memory_order_relaxed);
}

void FLLogger::changeLogState(bool on) { m_on.store(on, std::memory_order_relaxed); }

bool FLLogger::logState() const { return m_on.load(std::memory_order_relaxed); }

std::string FLLogger::FormatRecord(const FLLogMessage& message, const std::string& marker) {
    std::string line;
    if (message.messageOnly()) {
        line.reserve(message.message().size() + 1);
    } else {
        line = RecordPrefix();
        line.reserve(line.size() + marker.size() + message.message().size() + 2);
        line += marker;
        line += ' ';
    }
    line += message.message();
    line += '\n';
    return line;
}

void FLLogger::logMessage(const FLLogMessage& message) {
    if (!m_file || !logState()) return;
    const std::string marker = message.messageOnly()
                                   ? std::string()
                                   : (m_levelValueBlock ? m_levelValueBlock(message.logLevel()) : "   ");
    m_file->append(FormatRecord(message, marker));
}

bool FLLogger::flush() { return !m_file || m_file->flush(); }

}  // namespace flplatform
