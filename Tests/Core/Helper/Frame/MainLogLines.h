#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace fltest {

// The lines of the main log below the given home directory (none when the file does not exist).
inline std::vector<std::string> ReadMainLogLines(const std::string& home) {
    std::vector<std::string> lines;
    std::ifstream file(home + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log");
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// The log lines that contain the text.
inline std::vector<std::string> MainLogLinesWith(const std::string& home, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : ReadMainLogLines(home)) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

}  // namespace fltest
