#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"
#include "Platform/Threads/UniqueMutexLock.h"

namespace flplatform {

// A serial queue of calls that one thread runs, standing for the system's main queue. The application's
// main thread runs the process-wide loop (`Main()`) for its whole life; tests pump it with `RunPending`,
// `RunFor` or `RunUntil`. Any thread may post. The calls of the process-wide loop are counted in the work
// counter (flplatform::WorkCounter, kind MainLoop) from their post until they have run.
class MainLoop {
public:
    using Call = std::function<void()>;

    MainLoop() = default;
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The process-wide loop.
    static MainLoop& Main();

    // Queues the call; calls run in the order they were posted.
    void Post(Call call);

    // Runs queued calls, waiting for new ones, until `Quit` is called; the call running at that moment
    // finishes first. A quit requested before `Run` makes it return at once. Calls still queued stay queued.
    void Run();
    // Ends the current or the next `Run`. Any thread.
    void Quit();

    // Runs the calls queued at this moment (not those they post) and returns how many ran.
    std::size_t RunPending();
    // Runs calls as they arrive for the given time and returns how many ran.
    std::size_t RunFor(std::chrono::milliseconds duration);
    // Runs calls as they arrive until `done` answers true (checked before and after each call) or the time
    // is over; answers whether `done` became true.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    std::size_t PendingCount() const;

    // Tests only: drops every queued call and a pending quit.
    void ResetForTests();

private:
    // The process-wide loop counts its calls.
    struct Counted {};
    explicit MainLoop(Counted);

    // Runs the first queued call with the caller's lock released and retaken; false when none is queued. The
    // analysis cannot follow a lock passed by reference, so this is left out of it; the queue itself is
    // touched only in TakeFirst, which it checks.
    bool RunOne(UniqueMutexLock& lock) FL_NO_THREAD_SAFETY_ANALYSIS;
    // The first queued call, taken out of the queue; empty when none is queued.
    Call TakeFirst() FL_REQUIRES(m_mutex);

    mutable AnnotatedMutex m_mutex{"MainLoop"};
    std::condition_variable_any m_wakeUp;
    std::deque<Call> m_calls FL_GUARDED_BY(m_mutex);
    bool m_quit FL_GUARDED_BY(m_mutex) = false;
    const bool m_counted = false;
};

}  // namespace flplatform
