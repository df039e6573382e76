#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// A reading of a stopwatch that checks its wall clock against a monotonic clock.
struct MicroTimerElapsed {
    // Wall-clock microseconds when valid, otherwise the monotonic measure (millisecond resolution).
    int64_t elapsedMicros = 0;
    bool valid = false;
    // Why the reading is not valid; empty when it is.
    std::wstring text;
};

// A stopwatch over the wall clock (microseconds) that reports when the wall clock cannot be trusted.
class IMicroTimer {
public:
    virtual ~IMicroTimer() = default;

    // Starts the measurement again from now.
    virtual void Restart() = 0;
    // Wall-clock microseconds since the start; negative when the wall clock was set back.
    virtual int64_t ElapsedMicros() const = 0;
    // The current wall-clock time in microseconds since the Unix epoch.
    virtual uint64_t NowMicros() const = 0;
    // The elapsed time, checked against the monotonic clock.
    virtual MicroTimerElapsed ElapsedText() const = 0;
};

}  // namespace flhelper
