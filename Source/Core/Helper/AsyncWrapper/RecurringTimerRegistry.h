#pragma once

#include <cstddef>
#include <memory>
#include <set>

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flasyncwrapper {

class RecurringTimer;

// The process-wide set of started recurring timers (ordered by address). It keeps them alive while they
// run and lets StopAllRecurringTimers reach them. Once closed it takes no timer again.
class RecurringTimerRegistry {
public:
    // The one registry. It is never destroyed, so timers still in it at process exit are not torn down
    // after the I/O service they belong to.
    static RecurringTimerRegistry& Instance();

    // Enters the timer unless the registry is closed; answers whether it is open.
    bool Enter(const std::shared_ptr<RecurringTimer>& timer);
    // Under the registry lock, removes the timer when it is stopped, paused or single-shot.
    void LeaveWhenDone(const std::shared_ptr<RecurringTimer>& timer);
    // Closes the registry and stops every timer in it, in registry order, under the registry lock.
    void CloseAndStopAll();

    std::size_t Count() const;

    // Tests only: reopens the registry and empties it. With `releaseTimers` clear the timers still in it
    // are kept for the rest of the process instead of being destroyed (their io_context is gone).
    void ResetForTests(bool releaseTimers);

private:
    RecurringTimerRegistry() = default;

    // Taken before any timer's own lock.
    mutable flplatform::AnnotatedMutex m_mutex{"RecurringTimerRegistry"};
    std::set<std::shared_ptr<RecurringTimer>> m_timers FL_GUARDED_BY(m_mutex);
    bool m_closed FL_GUARDED_BY(m_mutex) = false;
};

}  // namespace flasyncwrapper
