#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Signals/ReadOnlyObservableProperty.h"
#include "Core/Management/AuditLog/AuditLogCallbacks.h"

namespace flauditlog {

class SessionAuditLogData;

// Takes audit records from a source and, while auditing is active, hands each to its writers.
class IAuditLogController {
public:
    virtual ~IAuditLogController() = default;

    // Whether records are currently taken.
    virtual bool IsActive() const = 0;
    // The entry point of a record: done receives the combined result of the writers; an inactive controller
    // drops the record and never calls done.
    virtual void OnSessionAuditLog(const SessionAuditLogData& record, const AuditLogDoneCallback& done) = 0;
    // The setting "ClientIdOfSession" as the controller mirrors it.
    virtual flhelper::ReadOnlyObservableProperty<int32_t>& ClientIdOfSessionProperty() = 0;
    // The activation's text and active flag as the controller mirrors them.
    virtual flhelper::ReadOnlyObservableProperty<std::wstring>& ActivationTextProperty() = 0;
    virtual flhelper::ReadOnlyObservableProperty<bool>& ActiveProperty() = 0;
};

}  // namespace flauditlog
