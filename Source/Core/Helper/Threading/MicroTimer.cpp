#include "Core/Helper/Threading/MicroTimer.h"

#include <boost/format.hpp>

#include "Core/Helper/Threading/TimeOfDay.h"
#include "Core/Helper/Utilities/MonotonicTime.h"

namespace flhelper {

MicroTimer::MicroTimer() { Restart(); }

void MicroTimer::Restart() {
    m_wallStartMicros = GetTimeOfDayMicros();
    m_monotonicStartMs = GetMonotonicTimeMs();
}

int64_t MicroTimer::ElapsedMicros() const {
    return static_cast<int64_t>(GetTimeOfDayMicros() - m_wallStartMicros);
}

uint64_t MicroTimer::NowMicros() const { return GetTimeOfDayMicros(); }

MicroTimerElapsed MicroTimer::ElapsedText() const {
    const uint64_t now = GetTimeOfDayMicros();
    const int64_t monotonicElapsed = static_cast<int64_t>(GetMonotonicTimeMs() - m_monotonicStartMs) * 1000;

    if (m_wallStartMicros == 0) return {0, false, L"not started"};
    if (now < m_wallStartMicros) {
        return {monotonicElapsed, false,
                (boost::wformat(L"not monotonic start %1% > end %2%") % m_wallStartMicros % now).str()};
    }
    const int64_t wallElapsed = static_cast<int64_t>(now - m_wallStartMicros);
    const int64_t difference =
        wallElapsed > monotonicElapsed ? wallElapsed - monotonicElapsed : monotonicElapsed - wallElapsed;
    if (difference <= kMaxClockDifferenceMicros) return {wallElapsed, true, L""};
    return {
        monotonicElapsed, false,
        (boost::wformat(L"difference highres %1% to lowres %2% too large") % wallElapsed % monotonicElapsed)
            .str()};
}

}  // namespace flhelper
