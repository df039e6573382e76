#pragma once

#include <cstdint>

#include "Core/Management/ClientBase/Callbacks/IDurationTimer.h"

namespace flclientbase {

// The tick source of the process-wide clock's monotonic time (milliseconds since boot in production), so
// the tests' simulated clock moves it. Holds no state; create it shared.
class DurationClock : public IDurationTimer {
public:
    DurationClock() = default;

    uint64_t GetTickCount() override;
    uint32_t GetTicksUntilWrap() override;

};

}  // namespace flclientbase
