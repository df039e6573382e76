#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/StreamData/IStreamData.h"
#include "Support/CoreRuntime.h"

namespace fltest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes RandomBytes(std::size_t count, std::uint32_t seed = 1) {
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
    return bytes;
}

// Words and numbers in lines, compressible like protocol text.
inline Bytes TextBytes(std::size_t count, std::uint32_t seed = 2) {
    static const char* const kWords[] = {"meeting", "participant", "screen", "audio",   "video", "chat",
                                         "stream",  "presenter",   "router", "session", "id",    "="};
    std::mt19937 generator(seed);
    Bytes bytes;
    bytes.reserve(count + 32);
    while (bytes.size() < count) {
        const std::string word = kWords[generator() % 12];
        bytes.insert(bytes.end(), word.begin(), word.end());
        const std::string number = std::to_string(generator() % 1000);
        bytes.insert(bytes.end(), number.begin(), number.end());
        bytes.push_back(generator() % 7 == 0 ? '\n' : ' ');
    }
    bytes.resize(count);
    return bytes;
}

// Log-like lines from a few templates: well compressible (around a tenth at zlib level 9).
inline Bytes RepetitiveTextBytes(std::size_t count, std::uint32_t seed = 3) {
    static const char* const kLines[] = {
        "event=update stream=3 state=active participant=", "event=cursor stream=1 state=moved participant=",
        "event=frame stream=2 state=sent participant="};
    std::mt19937 generator(seed);
    Bytes bytes;
    bytes.reserve(count + 64);
    while (bytes.size() < count) {
        const std::string line = kLines[generator() % 3] + std::to_string(generator() % 8) + "\n";
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    bytes.resize(count);
    return bytes;
}

// Everything buffered in the object, taken out.
inline Bytes PopAll(flhelper::IStreamData& data) {
    Bytes bytes(data.GetSize());
    if (!data.Pop(bytes.data(), bytes.size())) return {};
    return bytes;
}

// A test with the main log written at every level into the temporary home, and a reader of what was logged.
class StreamDataLogTest : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        InitLoggers(L"G");
        SetLogLevel(0);
        m_logStart = ReadWholeLog().size();
    }

    std::string ReadWholeLog() const {
        std::ifstream in(Home() + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The lines logged since SetUp that contain the text.
    std::vector<std::string> LoggedLinesWith(const std::string& text) const {
        std::vector<std::string> found;
        std::istringstream lines(ReadWholeLog().substr(m_logStart));
        for (std::string line; std::getline(lines, line);) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }

private:
    std::size_t m_logStart = 0;
};

}  // namespace fltest
