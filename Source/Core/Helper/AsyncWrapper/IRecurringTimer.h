#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <functional>

namespace flasyncwrapper {

// A timer that calls its tick callback every interval (or once) on a worker thread of the process-wide
// I/O service until it is stopped or paused.
class IRecurringTimer {
public:
    using Call = std::function<void()>;

    virtual ~IRecurringTimer() = default;

    // Schedules the next tick. After StopAllRecurringTimers it stops the timer at once instead.
    virtual void Start() = 0;
    // Ends the ticks for good: drops the tick callback and the stop handler, then calls the stop handler
    // once (outside the timer's lock).
    virtual void Stop() = 0;
    // Ends the ticks until the next Start; the callbacks stay.
    virtual void Pause() = 0;
    // Takes effect at the next scheduling.
    virtual void SetInterval(const boost::posix_time::time_duration& interval) = 0;
    virtual boost::posix_time::time_duration GetInterval() = 0;
    // The call Stop makes (and StopAllRecurringTimers, through Stop).
    virtual void SetStopHandler(Call handler) = 0;
};

}  // namespace flasyncwrapper
