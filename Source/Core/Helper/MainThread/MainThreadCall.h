#pragma once

#include <functional>
#include <memory>

namespace flshared {

// The process-wide service that hands work to the main thread. Core code uses the static functions and
// never the platform; the application installs the platform's implementation (MainThreadCallLinux) on
// the main thread during start-up and removes it with DestroyInstance during shutdown.
//
// The instance operations carry other names than the static functions of the same meaning (PostCall for
// Post, DispatchCall for Dispatch, IsMainThread for IsMainThreadCurrent), since C++ does not let a static
// and a non-static member share a name and parameter list.
class MainThreadCall {
public:
    using Call = std::function<void()>;
    using ReturnCall = std::function<long()>;

    virtual ~MainThreadCall();

    // Queues the call to run later on the main thread, also when called there. Calls posted from one
    // thread run in the order they were posted.
    virtual void PostCall(const Call& call) = 0;
    // Schedules the call to run once `delayMilliseconds` have passed, on a background thread, not on the
    // main thread: what it touches must be thread-safe or must hop to the main thread itself.
    virtual void PostDelayed(const Call& call, int delayMilliseconds) = 0;
    // Runs the call at once on the main thread (an empty call throws std::bad_function_call), else posts it.
    virtual void DispatchCall(const Call& call) = 0;
    // Runs the call on the main thread and returns when it has run. A thread that the main thread waits
    // for must not use it.
    virtual void DispatchSync(const Call& call) = 0;
    // As DispatchSync, returning the call's result.
    virtual long DispatchSyncWithResult(const ReturnCall& call) = 0;
    // True on the main thread.
    virtual bool IsMainThread() = 0;
    // Called once when the instance is removed.
    virtual void Shutdown() = 0;

    // The installed instance, or an empty pointer.
    static std::shared_ptr<MainThreadCall> GetInstance();
    // Installs the instance. One installed before is removed first, as by DestroyInstance.
    static void SetInstance(std::shared_ptr<MainThreadCall> instance);
    // Removes the instance and calls its Shutdown. Calls already queued still run; later static posts
    // are logged and dropped.
    static void DestroyInstance();

    // The instance's PostCall; without an instance the call is logged and dropped.
    static void Post(const Call& call);
    // The instance's DispatchCall; without an instance the call is logged and dropped.
    static void Dispatch(const Call& call);
    // The instance's IsMainThread; without an instance logs and answers false.
    static bool IsMainThreadCurrent();
    // On the main thread does nothing and answers false; elsewhere Post and answers true.
    static bool PostIfNotMainThread(const Call& call);

protected:
    MainThreadCall() = default;
    MainThreadCall(const MainThreadCall&) = delete;
    MainThreadCall& operator=(const MainThreadCall&) = delete;
};

}  // namespace flshared
