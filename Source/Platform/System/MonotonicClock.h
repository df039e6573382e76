#pragma once

#include <cstdint>
#include <functional>

namespace flplatform {

// A clock that only moves forward, whatever happens to the wall-clock time: a tick count since some fixed
// moment (the boot, on this system) and the ratio that turns ticks into nanoseconds.
class MonotonicClock {
public:
    // nanoseconds = ticks * numer / denom.
    struct TimebaseInfo {
        uint32_t numer = 1;
        uint32_t denom = 1;
    };
    using TickSource = std::function<uint64_t()>;

    // The current tick count.
    static uint64_t AbsoluteTime();
    // The ratio of ticks to nanoseconds; here a tick is a nanosecond.
    static TimebaseInfo GetTimebaseInfo();

    // Tests only: ticks come from the function and are converted with the ratio; an empty function restores
    // the system's clock and its ratio.
    static void SetClockForTests(TickSource ticks, TimebaseInfo ratio);
};

}  // namespace flplatform
