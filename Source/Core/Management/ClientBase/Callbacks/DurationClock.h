#pragma once

#include <cstdint>
#include <string>

#include "Core/Management/ClientBase/Callbacks/IDurationTimer.h"

namespace flclientbase {

// The tick source of the process-wide clock's monotonic time (milliseconds since boot in production), so
// the tests' simulated clock moves it. Holds no state; create it shared.
class DurationClock : public IDurationTimer {
public:
    DurationClock() = default;

    uint64_t GetTickCount() override;
    uint32_t GetTicksUntilWrap() override;

    // The time elapsed since `tick` (a 32-bit tick count of this clock; the difference is taken in 32 bits,
    // so a wrap in between still counts right), in whole seconds, as "m:ss" below an hour and "h:mm:ss"
    // from an hour on.
    static std::wstring FormatSecondsSince(uint32_t tick);
};

}  // namespace flclientbase
