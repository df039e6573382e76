#pragma once

#include <cstdint>

namespace flclientbase {

// A millisecond tick source whose 32-bit form wraps.
class IDurationTimer {
public:
    IDurationTimer() = default;
    IDurationTimer(const IDurationTimer&) = delete;
    IDurationTimer& operator=(const IDurationTimer&) = delete;
    virtual ~IDurationTimer() = default;

    // Milliseconds of the monotonic clock.
    virtual uint64_t GetTickCount() = 0;
    // 0xFFFFFFFF minus the low 32 bits of the tick count: the milliseconds left before the 32-bit tick
    // count wraps.
    virtual uint32_t GetTicksUntilWrap() = 0;
};

}  // namespace flclientbase
