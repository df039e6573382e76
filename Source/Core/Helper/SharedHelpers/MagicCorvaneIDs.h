#pragma once

#include <cstdint>

namespace flhelper {

// Reserved partner ids that do not name a device but address a provider service of the infrastructure;
// commands sent to them over the secure channel reach that service.
struct MagicCorvaneIDs {
    // Takes batches of statistics events.
    static constexpr uint32_t StatisticsProvider = 28;
    // Stores the session audit events of company accounts.
    static constexpr uint32_t AuditLogProvider = 68;
    // Takes the diagnostic records of meeting monitoring.
    static constexpr uint32_t MonitoringProvider = 76;
};

}  // namespace flhelper
