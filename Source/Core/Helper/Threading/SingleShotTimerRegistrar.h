#pragma once

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Core/Helper/AsyncWrapper/IDeadlineTimer.h"
#include "Core/Helper/AsyncWrapper/IDeadlineTimerFactory.h"

namespace flhelper {

// Runs callbacks once after a delay on a worker thread of the process-wide I/O service, and cancels all of
// them at once when its owner shuts down. Every operation may be called from any thread; callbacks run
// without any lock of the registrar held.
class SingleShotTimerRegistrar {
public:
    using Callback = std::function<void()>;

    // Open; its timers run on the process-wide I/O service (which must outlive the registrar).
    SingleShotTimerRegistrar();
    // CancelTimers.
    ~SingleShotTimerRegistrar();

    SingleShotTimerRegistrar(const SingleShotTimerRegistrar&) = delete;
    SingleShotTimerRegistrar& operator=(const SingleShotTimerRegistrar&) = delete;

    // Calls the callback once, `duration` from now, on an I/O worker thread. After CancelTimers the
    // callback is dropped and the refusal is logged at 200. Throws std::invalid_argument for an empty
    // callback, which could only fail later on a worker thread.
    void RegisterTimer(Callback callback, const boost::posix_time::time_duration& duration);

    // Closes the registrar for good and cancels every pending timer; their callbacks never start (one that
    // has already started may still be running).
    void CancelTimers();
    // The name the owners use when they shut down; the same as CancelTimers.
    void Shutdown() { CancelTimers(); }

private:
    std::unique_ptr<flasyncwrapper::IDeadlineTimerFactory> m_factory;
    std::mutex m_timersMutex;
    // Only the pending waits own the timers; a timer is gone once its handler has run.
    std::vector<std::weak_ptr<flasyncwrapper::IDeadlineTimer>> m_timers;
    std::mutex m_registrarMutex;
    // Shared with the wait handlers, so that a timer which expired just before CancelTimers (its handler
    // already queued with success) does not call its callback either.
    std::shared_ptr<std::atomic<bool>> m_open;
};

}  // namespace flhelper
