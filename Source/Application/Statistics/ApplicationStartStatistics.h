#pragma once

#include <memory>
#include <mutex>

#include "Application/Statistics/IApplicationStartStatisticComponent.h"
#include "Core/Helper/Signals/SignalConnection.h"

namespace flapplication {

// The one-shot application-start report (event "APP"/"START"/"STAT"). Init registers the event with the
// client statistics configuration; the first time the configuration reports it enabled (at once, when it
// already is), the component fills the report, the generic core data is added, the report is sent and the
// process-wide instance is released, which ends the registration. A notification that arrives after the
// release finds no instance and does nothing. A later Init starts over with a new instance.
//
// Notifications run on the thread on which the configuration notifies (at registration: the caller's).
class ApplicationStartStatistics : public std::enable_shared_from_this<ApplicationStartStatistics> {
public:
    ApplicationStartStatistics();
    ~ApplicationStartStatistics();

    ApplicationStartStatistics(const ApplicationStartStatistics&) = delete;
    ApplicationStartStatistics& operator=(const ApplicationStartStatistics&) = delete;

    // Creates the process-wide instance when there is none and, with a component, registers the event (a
    // registration of an earlier Init that still waits is replaced). Without a statistics configuration the
    // registration is empty and no report follows.
    static void Init(const std::shared_ptr<IApplicationStartStatisticComponent>& component);

    // A copy of the process-wide instance; empty before Init and once the report was sent.
    static std::shared_ptr<ApplicationStartStatistics> GetInstance();

    // Drops the process-wide instance with its registration, so a report still waiting is never sent (the
    // application's shutdown).
    static void Release();

    // Tests only: the same as Release.
    static void ResetForTests();

private:
    void OnEventEnabled(const std::shared_ptr<IApplicationStartStatisticComponent>& component);
    void ReleaseInstance();

    std::mutex m_mutex;
    flstd::SignalConnection m_registration;
    bool m_sent = false;
};

}  // namespace flapplication
