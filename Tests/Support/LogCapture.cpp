#include "Support/LogCapture.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace fltest {

namespace {

void StartLoggers() {
    InitLoggers(L"G");
    SetLogLevel(LogLevelAll);
}

}  // namespace

LogCapture::LogCapture() {
    StartLoggers();
    m_logPath = flstd::WideToUtf8(ExportLogFiles(false));
    Clear();
}

LogCapture::LogCapture(std::string home)
    : m_logPath(std::move(home) + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log") {
    StartLoggers();
    Clear();
}

std::string LogCapture::MainLogPath() const { return m_logPath; }

std::string LogCapture::ReadWholeLog() const {
    std::ifstream in(MainLogPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LogCapture::Text() const {
    const std::string whole = ReadWholeLog();
    return m_start <= whole.size() ? whole.substr(m_start) : whole;
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(Text());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool LogCapture::Contains(const std::wstring& text) const { return Count(text) > 0; }

bool LogCapture::Contains(int level, const std::wstring& text) const {
    return Contains(LogLevelMarker(level) + L" " + text);
}

std::size_t LogCapture::Count(const std::wstring& text) const { return Count(flstd::WideToUtf8(text)); }

std::size_t LogCapture::Count(const std::string& needle) const {
    if (needle.empty()) return 0;
    const std::string all = Text();
    std::size_t count = 0;
    for (std::size_t at = all.find(needle); at != std::string::npos;
         at = all.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

std::vector<std::string> LogCapture::LinesWith(const std::wstring& text) const {
    return LinesWith(flstd::WideToUtf8(text));
}

std::vector<std::string> LogCapture::LinesWith(const std::string& needle) const {
    std::vector<std::string> found;
    for (const std::string& line : Lines()) {
        if (line.find(needle) != std::string::npos) found.push_back(line);
    }
    return found;
}

std::vector<LogCapture::Record> LogCapture::Records() const {
    std::vector<Record> records;
    for (const std::string& line : Lines()) {
        std::size_t position = 0;
        for (int field = 0; field < 4 && position != std::string::npos; ++field) {
            position = line.find(' ', position);
            if (position != std::string::npos) ++position;
        }
        if (position == std::string::npos || line.size() < position + 4 || line[position + 3] != ' ') {
            records.push_back({"???", line});
        } else {
            records.push_back({line.substr(position, 3), line.substr(position + 4)});
        }
    }
    return records;
}

std::vector<LogCapture::Record> LogCapture::RecordsWith(const std::string& text) const {
    std::vector<Record> found;
    for (Record& record : Records()) {
        if (record.text.find(text) != std::string::npos) found.push_back(std::move(record));
    }
    return found;
}

void LogCapture::Clear() { m_start = ReadWholeLog().size(); }

}  // namespace fltest
