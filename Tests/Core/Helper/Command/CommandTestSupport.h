#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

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
