#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"
#include "Platform/Time/IClock.h"

namespace flplatform {

// A queue of delayed calls run on threads of its own, standing for the system's global background queue.
// It is neither the main loop nor the core's shared I/O service: it has its own io_context and one or two
// threads, and the process-wide queue (`Global()`) lives until the process exits, so it outlives the
// core's shutdown like the system queue does.
//
// A call must not let an exception escape; one that does ends the process, as on any other thread.
class BackgroundQueue {
public:
    using Call = std::function<void()>;

    // Starts `threadCount` threads (at least one). With one thread the calls run strictly one after the
    // other in deadline order; with more, they start in deadline order and may overlap.
    explicit BackgroundQueue(unsigned threadCount = 1);
    // Drops the calls that have not started, lets running ones finish and joins the threads. Must not be
    // called on one of the queue's own threads.
    ~BackgroundQueue();

    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    // The process-wide queue (two threads), created on first use.
    static BackgroundQueue& Global();

    // Runs the call on one of the queue's threads once the delay has passed (measured on the monotonic
    // clock of flplatform::Clock, so under the tests' simulated clock it is simulated time; a negative delay
    // counts as none). Calls are started in the order of their deadlines, calls
    // with the same deadline in posting order. An empty call is ignored; after Shutdown every call is
    // dropped at once (released on the posting thread). Any thread.
    void PostAfter(std::chrono::milliseconds delay, Call call);

    // Ends the queue for good, as the process does at its end: drops the calls that have not started
    // (releasing what they captured on this thread), lets running ones finish and joins the threads, so
    // that none of them runs while the process's static objects are destroyed. Later posts are dropped.
    // A second call does nothing. Must not be called on one of the queue's own threads.
    void Shutdown();

    // True on one of the queue's own threads.
    bool RunningInThisThread() const;

    // The number of calls whose delay has not passed yet or that wait for a free thread.
    std::size_t PendingCount() const;

    // Tests only: drops every call that has not started (releasing what it captured) and returns how many
    // were dropped. Calls that are running go on; the threads keep serving later posts.
    std::size_t ResetForTests();

private:
    // Ordered by deadline first, then by posting order.
    using Key = std::pair<MonotonicTime, std::uint64_t>;

    // Moves the calls whose deadline has passed to the ready list, hands the queue's threads one turn for
    // each and waits for the next deadline. Runs on the queue's threads when the wait completes.
    void OnTimer(const boost::system::error_code& error);
    // Waits for the earliest deadline.
    void ArmTimerLocked() FL_REQUIRES(m_mutex);
    // Runs the first ready call, if there is still one.
    void RunOneReady();

    boost::asio::io_context m_io;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_workGuard;
    std::vector<std::thread> m_threads;

    mutable AnnotatedMutex m_mutex{"BackgroundQueue"};
    // The clock's wait only ever waits for the earliest deadline in m_waiting.
    std::weak_ptr<IClockWait> m_wait FL_GUARDED_BY(m_mutex);
    std::map<Key, Call> m_waiting FL_GUARDED_BY(m_mutex);
    std::deque<Call> m_ready FL_GUARDED_BY(m_mutex);
    std::uint64_t m_nextSequence FL_GUARDED_BY(m_mutex) = 0;
    bool m_shutDown FL_GUARDED_BY(m_mutex) = false;
};

}  // namespace flplatform
