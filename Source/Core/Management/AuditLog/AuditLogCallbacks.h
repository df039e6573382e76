#pragma once

#include <functional>

namespace flauditlog {

class SessionAuditLogData;

// Told once whether a record was stored (true) or not. An empty callback is allowed everywhere and is simply
// not called.
using AuditLogDoneCallback = std::function<void(bool stored)>;

// Takes one record together with the callback that receives its result.
using AuditLogRecordHandler =
    std::function<void(const SessionAuditLogData& record, const AuditLogDoneCallback& done)>;

}  // namespace flauditlog
