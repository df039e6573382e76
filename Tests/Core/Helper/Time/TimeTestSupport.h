#pragma once

#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace fltest {

// Sets TZ for the lifetime of the object and restores the previous value (or its absence) afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous) {
            setenv("TZ", m_previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

// A test whose main log is written at every level into the temporary home, with a reader of what was
// logged since the test began.
class TimeLogTest : public CoreRuntime {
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
