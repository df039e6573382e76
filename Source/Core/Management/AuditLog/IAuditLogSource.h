#pragma once

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Management/AuditLog/AuditLogCallbacks.h"

namespace flauditlog {

// Delivers audit records that arrive from elsewhere (other processes) to whoever is connected.
class IAuditLogSource {
public:
    virtual ~IAuditLogSource() = default;

    // Connects a handler that receives every record with the callback for its result. The subscription
    // lasts as long as the returned connection.
    [[nodiscard]] virtual flstd::SignalConnection ConnectAuditLog(AuditLogRecordHandler handler) = 0;
};

}  // namespace flauditlog
