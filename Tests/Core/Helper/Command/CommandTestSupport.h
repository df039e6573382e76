#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Support/CoreRuntime.h"

namespace fltest {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) return {};
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

inline flstd::ByteArrayWrapper ToByteArray(const Bytes& bytes) {
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

// A test with the main log written at every level into the temporary home, and a reader of what was logged.
class CommandLogTest : public CoreRuntime {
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

    // Everything logged since SetUp (lines may hold line breaks of their own, e.g. hex dumps).
    std::string Logged() const { return ReadWholeLog().substr(m_logStart); }

    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
        return n;
    }

private:
    size_t m_logStart = 0;
};

}  // namespace fltest
