#pragma once

#include "Core/Management/AuditLog/AuditLogCallbacks.h"

namespace flauditlog {

class SessionAuditLogData;

// Stores audit records somewhere (files, a backend service).
class IAuditLogWriter {
public:
    virtual ~IAuditLogWriter() = default;

    // Stores one record and calls done exactly once, with true when it was stored, synchronously or later
    // (on a thread of the writer's choosing).
    virtual void StoreSessionAuditEvent(const SessionAuditLogData& record,
                                        const AuditLogDoneCallback& done) = 0;
};

}  // namespace flauditlog
