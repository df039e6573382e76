#pragma once

#include <boost/thread/thread.hpp>
#include <functional>
#include <memory>

// Runs one call on its own boost thread and joins it without ever failing or deadlocking on itself.
//
// One owner thread starts and joins the wrapper; the wrapper itself is not guarded. The call may destroy
// its own wrapper once Start has returned: the thread then detaches itself instead of joining itself, and
// the call stays alive until it returns because the thread holds its own share of it.
class Thread {
public:
    using Call = std::function<void()>;

    // Stores the call; no thread runs yet.
    explicit Thread(Call call);

    // weakJoin with detach-on-deadlock set. A thread that is still joinable afterwards (the join was
    // interrupted) is detached, so destroying the wrapper never ends the process.
    ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts a new thread that runs the call. Throws std::logic_error while the previous thread is still
    // joinable (started and neither joined nor detached); that thread is left running untouched.
    void Start();

    // Joins the thread. From the thread itself it detaches instead and returns true. False when there is
    // nothing to join (never started, already joined or detached), when the calling thread is interrupted
    // during the join, and when the join would deadlock (the thread is then detached when
    // detachOnDeadlock is set).
    bool weakJoin(bool detachOnDeadlock);

    // Sets the thread's priority to the highest of its scheduling policy. On failure (also for a thread
    // that is not running) logs at 200 and returns false.
    static bool RaisePriorityToMax(boost::thread& thread);

private:
    // The thread body: runs the call; an interruption ends the thread normally.
    static void Run(const std::shared_ptr<const Call>& call);

    std::shared_ptr<const Call> m_call;
    boost::thread m_thread;
};
