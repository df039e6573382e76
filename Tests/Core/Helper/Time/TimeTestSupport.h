#pragma once

#include <time.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"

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
        InitLoggers(L"G");
        SetLogLevel(0);
        m_logStart = ReadWholeLog().size();
    }

    std::string Logged() const { return ReadWholeLog().substr(m_logStart); }

private:
    std::string ReadWholeLog() const {
        std::ifstream in(Home() + "/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    size_t m_logStart = 0;
};

}  // namespace fltest
