#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// One line of the main log: its three-character level marker and its text.
struct LogLine {
    std::string marker;
    std::string text;
};

// A core runtime whose main log takes every level, with the lines read back from the file.
class ThreadingRuntime : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        InitLoggers(L"G");
        SetLogLevel(0);
    }

    std::vector<LogLine> LogLines() const {
        // "<date> <time> <pid> <tid> <marker> <text>", the marker three characters wide.
        std::vector<LogLine> lines;
        std::ifstream file(Home() + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log");
        for (std::string line; std::getline(file, line);) {
            std::size_t position = 0;
            for (int field = 0; field < 4 && position != std::string::npos; ++field) {
                position = line.find(' ', position);
                if (position != std::string::npos) ++position;
            }
            if (position == std::string::npos || line.size() < position + 4 || line[position + 3] != ' ') {
                lines.push_back({"???", line});
            } else {
                lines.push_back({line.substr(position, 3), line.substr(position + 4)});
            }
        }
        return lines;
    }

    // The lines whose text contains the given part.
    std::vector<LogLine> LinesWith(const std::string& part) const {
        std::vector<LogLine> found;
        for (const LogLine& line : LogLines()) {
            if (line.text.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }
};

}  // namespace fltest
