#include "Core/Helper/Utilities/MonotonicTime.h"

#include "Platform/System/MonotonicClock.h"

uint64_t GetMonotonicTimeMs() {
    const uint64_t nanoseconds = flplatform::MonotonicClock::ToNanoseconds(
        flplatform::MonotonicClock::AbsoluteTime(), flplatform::MonotonicClock::GetTimebaseInfo());
    return nanoseconds / 1000000u;
}
