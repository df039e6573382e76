#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Crypto/Hash/OnlineAuthToken.h"

namespace flaccount {

// The signed token an account session hands out for one scope: token bytes, their MAC and the token command.
using SignedToken = flencrypt::OnlineAuthToken;

// The session of a signed-in account, which holds or issues the account's tokens.
class IAccountSession {
public:
    IAccountSession() = default;
    IAccountSession(const IAccountSession&) = delete;
    IAccountSession& operator=(const IAccountSession&) = delete;
    virtual ~IAccountSession();

    // The token the session holds or issues for the scope; the empty default token when it has none (which
    // fails flencrypt::SignedTokenIsValid). Callers pass 0 for the two further arguments.
    virtual SignedToken GetToken(const std::string& scope, int32_t argument2, int32_t argument3) const = 0;
};

}  // namespace flaccount
