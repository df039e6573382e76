#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace fltest {

// Reads what the main log holds, for tests that check which lines a component wrote. Use it in a
// CoreRuntime test after StartMainLog(), which opens the log in the test's home at level 0 (everything).
class MainLogLines {
public:
    explicit MainLogLines(std::string home) : m_home(std::move(home)) {}

    static void StartMainLog() {
        InitLoggers(L"G");
        SetLogLevel(LogLevelAll);
    }

    std::vector<std::string> Lines() const {
        ExportLogFiles(false);
        std::ifstream in(m_home + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Some line carries the level's marker ("!! " for 300, three blanks for 100) followed by the text.
    bool Contains(const std::wstring& text, const std::string& marker) const {
        const std::string needle = marker + " " + flstd::WideToUtf8(text);
        for (const std::string& line : Lines()) {
            if (line.find(needle) != std::string::npos) return true;
        }
        return false;
    }

    // Some line holds the text, whatever its level.
    bool ContainsText(const std::wstring& text) const {
        const std::string needle = flstd::WideToUtf8(text);
        for (const std::string& line : Lines()) {
            if (line.find(needle) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::string m_home;
};

}  // namespace fltest
