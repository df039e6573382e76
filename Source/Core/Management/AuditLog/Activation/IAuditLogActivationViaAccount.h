#pragma once

#include <memory>

#include "Core/Management/AuditLog/IAuditLogActivation.h"

namespace flaccount {
class IAccount;
}

namespace flapplication {

// An audit-log activation that also follows the signed-in account.
class IAuditLogActivationViaAccount : public flauditlog::IAuditLogActivation {
public:
    ~IAuditLogActivationViaAccount() override;

    // Starts following the account (called once the account object exists); a gone account is ignored.
    virtual void RegisterAtAccount(std::weak_ptr<flaccount::IAccount> account) = 0;
};

}  // namespace flapplication
