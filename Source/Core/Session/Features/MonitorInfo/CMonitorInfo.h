#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Core/Session/Features/MonitorInfo/MonitorSettings.h"

namespace flshared {

// The process-wide list of the machine's monitors. The screen-sharing side that follows the displays fills
// it; until that side exists nobody does, so the list of a running program is empty. Any thread may call.
class CMonitorInfo {
public:
    CMonitorInfo() = default;
    CMonitorInfo(const CMonitorInfo&) = delete;
    CMonitorInfo& operator=(const CMonitorInfo&) = delete;

    // The process-wide list, created on first use.
    static std::shared_ptr<CMonitorInfo> GetInstance();

    // A copy of the list, taken under its lock; its size is the number of monitors.
    std::vector<MonitorSettings> GetMonitors() const;
    // Replaces the list (the display side, and tests).
    void SetMonitors(std::vector<MonitorSettings> monitors);

    // Tests only: drops the process-wide list.
    static void ResetForTests();

private:
    mutable std::mutex m_mutex;
    std::vector<MonitorSettings> m_monitors;
};

}  // namespace flshared
