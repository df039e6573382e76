#pragma once

#include <cstdint>
#include <functional>

#include "Core/Helper/Threading/IMicroTimer.h"

namespace flhelper {

// A stopwatch started at construction. It measures with the wall clock (microseconds) and with a monotonic
// millisecond clock; ElapsedText trusts the wall clock only while both agree within 17 ms.
class MicroTimer : public IMicroTimer {
public:
    // Wall-clock microseconds since the Unix epoch.
    using WallClock = std::function<uint64_t()>;
    // Monotonic milliseconds; never goes backwards.
    using MonotonicClock = std::function<uint64_t()>;

    // The largest disagreement of the two clocks that still counts as a valid reading.
    static constexpr int64_t kMaxClockDifferenceMicros = 17000;

    // Uses GetTimeOfDayMicros and GetMonotonicTimeMs.
    MicroTimer();
    // Uses the given clocks (tests); throws std::invalid_argument when either is empty.
    MicroTimer(WallClock wallClock, MonotonicClock monotonicClock);

    void Restart() override;
    int64_t ElapsedMicros() const override;
    uint64_t NowMicros() const override;
    // Not started (wall start 0): 0, not valid, "not started". Wall clock set back: the monotonic measure,
    // not valid, "not monotonic start <start> > end <now>". Clocks more than 17 ms apart: the monotonic
    // measure, not valid, "difference highres <wall> to lowres <monotonic> too large". Otherwise the wall
    // measure, valid, no text.
    MicroTimerElapsed ElapsedText() const override;

private:
    WallClock m_wallClock;
    MonotonicClock m_monotonicClock;
    // 0 means not started.
    uint64_t m_wallStartMicros = 0;
    uint64_t m_monotonicStartMs = 0;
};

}  // namespace flhelper
