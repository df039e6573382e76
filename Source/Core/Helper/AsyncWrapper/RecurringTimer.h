#pragma once

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/system/error_code.hpp>
#include <memory>

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"
#include "Core/Helper/AsyncWrapper/IRecurringTimer.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flasyncwrapper {

// A recurring timer on the process-wide I/O service. Once started it is kept alive by the process-wide
// registry of running timers and by its own pending wait until it is stopped or paused (or until
// StopAllRecurringTimers), even when every other owner has let go of it; owners stop their timers when
// they shut down.
//
// Locks: the registry lock is always taken before a timer's lock. The tick callback and the stop handler
// run with no timer lock held and may call Stop, Pause, SetInterval or Start on their own timer. A stop
// handler that StopAllRecurringTimers calls runs under the registry lock and must not start a timer.
class RecurringTimer : public std::enable_shared_from_this<RecurringTimer>, public IRecurringTimer {
public:
    // Must be owned by a std::shared_ptr before Start is called.
    RecurringTimer(Call tick, const boost::posix_time::time_duration& interval, bool repeat, bool fixedRate);
    // Does not call the stop handler.
    ~RecurringTimer() override;

    RecurringTimer(const RecurringTimer&) = delete;
    RecurringTimer& operator=(const RecurringTimer&) = delete;

    // Throws std::bad_weak_ptr when the timer is not owned by a shared pointer.
    void Start() override;
    void Stop() override;
    void Pause() override;
    void SetInterval(const boost::posix_time::time_duration& interval) override;
    boost::posix_time::time_duration GetInterval() override;
    void SetStopHandler(Call handler) override;

private:
    friend class RecurringTimerRegistry;

    void ScheduleNext();
    void OnTimer(const boost::system::error_code& error);
    // Whether the timer is to leave the registry: stopped or paused, or single-shot. Takes the timer lock.
    bool ShouldLeaveRegistry();

    Call m_stopHandler FL_GUARDED_BY(m_mutex);
    const std::unique_ptr<AsioDeadlineTimer> m_timer FL_PT_GUARDED_BY(m_mutex);
    // Taken after the registry's lock, never before it.
    flplatform::AnnotatedMutex m_mutex{"RecurringTimer"};
    Call m_tick FL_GUARDED_BY(m_mutex);
    std::atomic<bool> m_stopped{false};
    boost::posix_time::time_duration m_interval FL_GUARDED_BY(m_mutex);
    const bool m_repeat;
    const bool m_fixedRate;
};

}  // namespace flasyncwrapper
