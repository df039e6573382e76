#pragma once

#include <memory>

#include "Core/Management/AuditLog/Activation/IAuditLogAuthentication.h"

namespace flaccount {
class IAccount;
}

namespace flapplication {

// An audit-log authentication whose identity comes from the signed-in account.
class IAuditLogAuthenticationViaAccount : public flauditlog::IAuditLogAuthentication {
public:
    ~IAuditLogAuthenticationViaAccount() override;

    // Starts following the account's login state (called once the account object exists).
    virtual void RegisterAtAccount(std::weak_ptr<flaccount::IAccount> account) = 0;
};

}  // namespace flapplication
