#include "Platform/AppKit/HeadlessApplication.h"

#include <algorithm>
#include <utility>

#include "Platform/MainQueue/MainLoop.h"

namespace flplatform {

HeadlessApplication& HeadlessApplication::Shared() {
    static HeadlessApplication application;
    return application;
}

int HeadlessApplication::Run(std::shared_ptr<ApplicationDelegate> delegate) {
    // The delegate is let go when the run ends, also when a step of it throws: the caller's clean-up must
    // find no delegate still held by the process-wide application.
    struct EndOfRun {
        HeadlessApplication& application;
        ~EndOfRun() {
            application.m_running = false;
            application.m_loopEntered = false;
            application.m_delegate.reset();
        }
    } endOfRun{*this};
    FinishLaunching(std::move(delegate));
    if (!m_terminated) {
        MarkRunning();
        MainLoop::Main().Run();
    }
    return 0;
}

void HeadlessApplication::FinishLaunching(std::shared_ptr<ApplicationDelegate> delegate) {
    m_delegate = std::move(delegate);
    m_terminated = false;
    if (!m_delegate) return;
    // Hold the delegate for the calls: a delegate may drop the application's reference on the way.
    const auto keep = m_delegate;
    keep->applicationWillFinishLaunching();
    if (m_terminated) return;
    keep->applicationDidFinishLaunching();
}

void HeadlessApplication::MarkRunning() {
    if (m_terminated) return;
    m_loopEntered = true;
    m_running = true;
}

void HeadlessApplication::terminate() {
    // A request made while the delegate is still answering one (from inside its own answer) is the same
    // request; asking again would recurse.
    if (m_terminated || m_asking) return;
    const auto keep = m_delegate;
    if (keep) {
        m_asking = true;
        const TerminateReply reply = keep->applicationShouldTerminate();
        m_asking = false;
        if (reply == TerminateReply::TerminateCancel || m_terminated) return;
    }
    m_terminated = true;
    if (keep) keep->applicationWillTerminate();
    m_running = false;
    if (m_loopEntered) MainLoop::Main().Quit();
}

void HeadlessApplication::addWindow(const std::shared_ptr<HeadlessWindow>& window) {
    if (!window || std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end()) return;
    m_windows.push_back(window);
}

void HeadlessApplication::removeWindow(const std::shared_ptr<HeadlessWindow>& window) {
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

void HeadlessApplication::ResetForTests() {
    m_delegate.reset();
    m_windows.clear();
    m_running = false;
    m_loopEntered = false;
    m_terminated = false;
    m_asking = false;
}

}  // namespace flplatform
