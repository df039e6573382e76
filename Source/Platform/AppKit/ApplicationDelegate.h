#pragma once

namespace flplatform {

// The answer to a request to quit the application.
enum class TerminateReply {
    TerminateCancel = 0,
    TerminateNow = 1,
};

// What the headless application asks of the program that runs on it. Every call comes on the main thread.
// The defaults stand for a delegate that does not answer the call.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual void applicationWillFinishLaunching() {}
    virtual void applicationDidFinishLaunching() {}
    // Asked on every `terminate`; Now ends the run, Cancel keeps it going.
    virtual TerminateReply applicationShouldTerminate() { return TerminateReply::TerminateNow; }
    virtual void applicationWillTerminate() {}
    virtual void applicationDidBecomeActive() {}
    virtual bool applicationShouldHandleReopen(bool hasVisibleWindows) {
        (void)hasVisibleWindows;
        return true;
    }
};

}  // namespace flplatform
