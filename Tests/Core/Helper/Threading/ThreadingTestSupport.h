#pragma once

#include <optional>

#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace fltest {

// A core runtime whose main log takes every level, with a reader of what was logged.
class ThreadingRuntime : public CoreRuntime {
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
