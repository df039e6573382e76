#include "Core/Helper/Utilities/MonotonicTime.h"

#include "Platform/System/MonotonicClock.h"

uint64_t GetMonotonicTimeMs() {
    const uint64_t ticks = flplatform::MonotonicClock::AbsoluteTime();
    const flplatform::MonotonicClock::TimebaseInfo ratio = flplatform::MonotonicClock::GetTimebaseInfo();
    // Dividing first keeps the product from overflowing for any uptime.
    const uint64_t nanoseconds = ticks / ratio.denom * ratio.numer;
    return nanoseconds / 1000000u;
}
