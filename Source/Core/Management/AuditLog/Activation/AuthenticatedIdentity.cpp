#include "Core/Management/AuditLog/Activation/AuthenticatedIdentity.h"

#include <utility>

namespace flapplication {

AuthenticatedIdentity::AuthenticatedIdentity(TokenMap tokens) : m_tokens(std::move(tokens)) {}

std::optional<flaccount::SignedToken> AuthenticatedIdentity::GetToken(const std::string& scope) const {
    const auto found = m_tokens.find(scope);
    if (found == m_tokens.end()) return std::nullopt;
    return found->second;
}

}  // namespace flapplication
