#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "Platform/AppKit/ApplicationDelegate.h"
#include "Platform/AppKit/HeadlessWindow.h"

namespace flplatform {

// The application object of a program without a windowing system: it launches the delegate, runs the
// process-wide main loop on the main thread until a request to quit is granted, and keeps the registry of
// the application's windows. One per process (`Shared`). Main thread, except `isRunning`.
//
//   launching:  applicationWillFinishLaunching, then applicationDidFinishLaunching (skipped when a
//               `terminate` granted during the first ended the run already);
//   running:    the main loop runs; `isRunning` answers true;
//   terminate:  asks applicationShouldTerminate; Now calls applicationWillTerminate and stops the loop,
//               Cancel leaves everything running. Once granted, later requests are ignored.
class HeadlessApplication {
public:
    static HeadlessApplication& Shared();

    HeadlessApplication() = default;
    HeadlessApplication(const HeadlessApplication&) = delete;
    HeadlessApplication& operator=(const HeadlessApplication&) = delete;

    // Launches the delegate and runs the main loop until the run is terminated; answers the program's
    // exit status (0). The delegate is kept until Run returns.
    int Run(std::shared_ptr<ApplicationDelegate> delegate);

    // The steps of Run, for tests that pump the main loop themselves: the launch, and the moment the loop
    // starts (from then on `isRunning` answers true until the run is terminated).
    void FinishLaunching(std::shared_ptr<ApplicationDelegate> delegate);
    void MarkRunning();

    // A request to quit: see the class comment. Without a delegate the request is granted.
    void terminate();

    // True while the main loop runs the application (false during the launch). Any thread.
    bool isRunning() const { return m_running.load(); }
    bool isTerminated() const { return m_terminated; }
    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate; }

    // The window registry.
    void addWindow(const std::shared_ptr<HeadlessWindow>& window);
    void removeWindow(const std::shared_ptr<HeadlessWindow>& window);
    std::vector<std::shared_ptr<HeadlessWindow>> windows() const { return m_windows; }

    // Tests only: forgets the delegate, the windows and the run's state.
    void ResetForTests();

private:
    std::shared_ptr<ApplicationDelegate> m_delegate;
    std::vector<std::shared_ptr<HeadlessWindow>> m_windows;
    std::atomic<bool> m_running{false};
    bool m_loopEntered = false;
    bool m_terminated = false;
    bool m_asking = false;
};

}  // namespace flplatform
