#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Core/Backend/Account/IAccountSession.h"

namespace flauditlog {

// Who stores audit records at the provider: the current identity of the signed-in account, if any.
class IAuditLogAuthentication {
public:
    // The tokens of one signed-in account, per scope. Kept in memory only.
    class IIdentity {
    public:
        IIdentity() = default;
        IIdentity(const IIdentity&) = delete;
        IIdentity& operator=(const IIdentity&) = delete;
        virtual ~IIdentity();

        // A copy of the token held for exactly this scope, or none.
        virtual std::optional<flaccount::SignedToken> GetToken(const std::string& scope) const = 0;
    };

    IAuditLogAuthentication() = default;
    IAuditLogAuthentication(const IAuditLogAuthentication&) = delete;
    IAuditLogAuthentication& operator=(const IAuditLogAuthentication&) = delete;
    virtual ~IAuditLogAuthentication();

    // The current identity, or none; any thread.
    virtual std::shared_ptr<const IIdentity> GetIdentity() const = 0;
};

}  // namespace flauditlog
