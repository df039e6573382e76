#pragma once

#include <cstdint>
#include <memory>

namespace flencrypt {
class ICryptoKey;
}

namespace flauthentication {

// The passive side of the public-key login step: a registered manager of this device logs in with its key
// pair. Not built yet: only the answer of the key lookup that the step asks for.
class AuthenticationPublicKey_Passive {
public:
    // What a key lookup answers: status 0 with the manager's public key, or 1 (refused) without one.
    struct PublicKeyLookupResult {
        uint32_t status = 1;
        std::shared_ptr<flencrypt::ICryptoKey> publicKey;
    };
};

}  // namespace flauthentication
