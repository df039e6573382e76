#pragma once

#include <cstdint>

#include "Core/Helper/Threading/IMicroTimer.h"

namespace flhelper {

// A stopwatch started at construction. It measures with the wall clock (microseconds, GetTimeOfDayMicros)
// and with the monotonic millisecond clock (GetMonotonicTimeMs); ElapsedText trusts the wall clock only
// while both agree within 17 ms.
class MicroTimer : public IMicroTimer {
public:
    // The largest disagreement of the two clocks that still counts as a valid reading.
    static constexpr int64_t kMaxClockDifferenceMicros = 17000;

    MicroTimer();

    void Restart() override;
    int64_t ElapsedMicros() const override;
    uint64_t NowMicros() const override;
    // Not started (wall start 0): 0, not valid, "not started". Wall clock set back: the monotonic measure,
    // not valid, "not monotonic start <start> > end <now>". Clocks more than 17 ms apart: the monotonic
    // measure, not valid, "difference highres <wall> to lowres <monotonic> too large". Otherwise the wall
    // measure, valid, no text.
    MicroTimerElapsed ElapsedText() const override;

private:
    // 0 means not started.
    uint64_t m_wallStartMicros = 0;
    uint64_t m_monotonicStartMs = 0;
};

}  // namespace flhelper
