#pragma once

#include <map>
#include <optional>
#include <string>

#include "Core/Management/AuditLog/Activation/IAuditLogAuthentication.h"

namespace flapplication {

// The identity of a signed-in account: its checked tokens by scope. Never logged, never stored.
class AuthenticatedIdentity final : public flauditlog::IAuditLogAuthentication::IIdentity {
public:
    using TokenMap = std::map<std::string, flaccount::SignedToken>;

    explicit AuthenticatedIdentity(TokenMap tokens);

    std::optional<flaccount::SignedToken> GetToken(const std::string& scope) const override;

private:
    const TokenMap m_tokens;
};

}  // namespace flapplication
