#include "Core/Helper/AsyncWrapper/RecurringTimer.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <chrono>
#include <utility>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/RecurringTimerRegistry.h"
#include "Platform/Threads/MutexLock.h"
#include "Platform/Time/Clock.h"

namespace flasyncwrapper {

RecurringTimer::RecurringTimer(Call tick, const boost::posix_time::time_duration& interval, bool repeat,
                               bool fixedRate)
    : m_timer(std::make_unique<AsioDeadlineTimer>(GetGlobalIOService())),
      m_tick(std::move(tick)),
      m_interval(interval),
      m_repeat(repeat),
      m_fixedRate(fixedRate) {}

RecurringTimer::~RecurringTimer() = default;

void RecurringTimer::Start() {
    const std::shared_ptr<RecurringTimer> self = shared_from_this();
    m_stopped.store(false);
    if (RecurringTimerRegistry::Instance().Enter(self)) {
        ScheduleNext();
    } else {
        Stop();
    }
}

void RecurringTimer::Stop() {
    Call stopHandler;
    Call tick;
    {
        flplatform::MutexLock lock(m_mutex);
        stopHandler = std::exchange(m_stopHandler, nullptr);
        tick = std::exchange(m_tick, nullptr);
        m_stopped.store(true);
        m_timer->Cancel();
    }
    // The callbacks are destroyed here, outside the lock: what they hold may reach back into this timer.
    tick = nullptr;
    if (stopHandler) stopHandler();
}

void RecurringTimer::Pause() {
    flplatform::MutexLock lock(m_mutex);
    m_stopped.store(true);
    m_timer->Cancel();
}

void RecurringTimer::SetInterval(const boost::posix_time::time_duration& interval) {
    flplatform::MutexLock lock(m_mutex);
    m_interval = interval;
}

boost::posix_time::time_duration RecurringTimer::GetInterval() {
    flplatform::MutexLock lock(m_mutex);
    return m_interval;
}

void RecurringTimer::SetStopHandler(Call handler) {
    {
        flplatform::MutexLock lock(m_mutex);
        std::swap(m_stopHandler, handler);
    }
    // `handler` now holds the previous stop handler, destroyed outside the lock.
}

void RecurringTimer::ScheduleNext() {
    flplatform::MutexLock lock(m_mutex);
    if (m_stopped.load()) return;
    if (m_fixedRate) {
        // A fixed grid on the monotonic clock: each deadline is the previous one plus the interval, so late
        // ticks catch up, and a jump of the wall-clock time neither bursts nor stalls the grid.
        const flplatform::MonotonicTime base =
            m_timer->MonotonicExpiry().value_or(flplatform::Clock::Get().MonotonicNow());
        m_timer->SetMonotonicExpiry(base + std::chrono::microseconds(m_interval.total_microseconds()));
    } else {
        m_timer->ExpiresFromNow(m_interval);
    }
    m_timer->AsyncWait(
        [self = shared_from_this()](const boost::system::error_code& error) { self->OnTimer(error); });
}

void RecurringTimer::OnTimer(const boost::system::error_code& error) {
    if (!error) {
        Call tick;
        {
            flplatform::MutexLock lock(m_mutex);
            tick = m_tick;
        }
        if (tick) tick();
        tick = nullptr;
        if (m_repeat) ScheduleNext();
    }
    RecurringTimerRegistry::Instance().LeaveWhenDone(shared_from_this());
}

bool RecurringTimer::ShouldLeaveRegistry() {
    flplatform::MutexLock lock(m_mutex);
    return m_stopped.load() || !m_repeat;
}

}  // namespace flasyncwrapper
