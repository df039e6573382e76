#include "Platform/System/MonotonicClock.h"

#include <chrono>

#include "Platform/Time/Clock.h"

namespace flplatform {

uint64_t MonotonicClock::AbsoluteTime() {
    const auto sinceStart = Clock::Get().MonotonicNow().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceStart).count());
}

MonotonicClock::TimebaseInfo MonotonicClock::GetTimebaseInfo() { return TimebaseInfo{}; }

uint64_t MonotonicClock::ToNanoseconds(uint64_t ticks, TimebaseInfo ratio) {
    if (ratio.numer == 0 || ratio.denom == 0) return ticks;
    return ticks / ratio.denom * ratio.numer;
}

}  // namespace flplatform
