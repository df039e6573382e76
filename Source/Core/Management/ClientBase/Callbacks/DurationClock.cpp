#include "Core/Management/ClientBase/Callbacks/DurationClock.h"

#include <chrono>

#include "Platform/Time/Clock.h"

namespace flclientbase {

uint64_t DurationClock::GetTickCount() {
    const auto sinceEpoch = flplatform::Clock::Get().MonotonicNow().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

uint32_t DurationClock::GetTicksUntilWrap() { return 0xFFFFFFFFu - static_cast<uint32_t>(GetTickCount()); }

}  // namespace flclientbase
