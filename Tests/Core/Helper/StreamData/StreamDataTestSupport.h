#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/StreamData/IStreamData.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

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
        m_log.emplace(Home());
    }
    void TearDown() override {
        m_log.reset();
        CoreRuntime::TearDown();
    }

    // What was logged since SetUp.
    const LogCapture& Log() const { return *m_log; }

private:
    std::optional<LogCapture> m_log;
};

}  // namespace fltest
