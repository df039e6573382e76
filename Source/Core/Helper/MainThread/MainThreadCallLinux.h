#pragma once

#include <thread>

#include "Core/Helper/MainThread/MainThreadCall.h"

namespace flplatform {
class BackgroundQueue;
class MainLoop;
}  // namespace flplatform

namespace flshared {

// The main-thread call over the platform's main loop. The thread that constructs it is the main thread;
// the application builds it there and runs the loop on that thread. Delayed calls run on the background
// queue.
class MainThreadCallLinux : public MainThreadCall {
public:
    // Over the process-wide main loop and background queue.
    MainThreadCallLinux();
    MainThreadCallLinux(flplatform::MainLoop& mainLoop, flplatform::BackgroundQueue& backgroundQueue);

    // Returns at once, also on the main thread; the call runs in a later turn of the loop.
    void PostCall(const Call& call) override;
    // The scheduling job goes through DispatchCall, so it runs on the main thread (inline when already
    // there) and a post from another thread waits for the loop's turn; the job then starts the delay on
    // the background queue, whose thread runs the call. A negative delay counts as none.
    void PostDelayed(const Call& call, int delayMilliseconds) override;
    // Inline when MainThreadCall::IsMainThreadCurrent answers true, otherwise MainThreadCall::Post.
    void DispatchCall(const Call& call) override;
    // Inline on the main thread; elsewhere posts the call and waits until the loop has run it. An
    // exception thrown by the call reaches the caller.
    void DispatchSync(const Call& call) override;
    // As DispatchSync, returning the call's result; 0 when the loop dropped the call unrun.
    long DispatchSyncWithResult(const ReturnCall& call) override;
    bool IsMainThread() override;
    // Nothing to do: calls already queued still run.
    void Shutdown() override;

private:
    flplatform::MainLoop& m_mainLoop;
    flplatform::BackgroundQueue& m_backgroundQueue;
    const std::thread::id m_mainThread;
};

}  // namespace flshared
