#pragma once

#include <cstdint>

namespace flplatform {

// A clock that only moves forward, whatever happens to the wall-clock time: a tick count since some fixed
// moment and the ratio that turns ticks into nanoseconds. The ticks are the monotonic nanoseconds of the
// process-wide clock (flplatform::Clock), so the ratio is 1/1.
class MonotonicClock {
public:
    // nanoseconds = ticks * numer / denom.
    struct TimebaseInfo {
        uint32_t numer = 1;
        uint32_t denom = 1;
    };

    // The current tick count.
    static uint64_t AbsoluteTime();
    // The ratio of ticks to nanoseconds; here a tick is a nanosecond.
    static TimebaseInfo GetTimebaseInfo();

    // Ticks in nanoseconds: divided by the denominator before they are multiplied by the numerator, so
    // the product does not overflow for any uptime (the remainder of the division is dropped). A ratio
    // with a zero part converts nothing and counts as 1/1.
    static uint64_t ToNanoseconds(uint64_t ticks, TimebaseInfo ratio);
};

}  // namespace flplatform
