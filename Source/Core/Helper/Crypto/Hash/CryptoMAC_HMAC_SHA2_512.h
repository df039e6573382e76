#pragma once

#include <memory>

#include "Core/Helper/Crypto/Hash/CryptoMAC.h"

namespace flencrypt {

class ICryptoKey;

// HMAC with SHA-512 (64-byte tags), keyed by a MAC key.
class CryptoMAC_HMAC_SHA2_512 : public CryptoMAC {
public:
    static constexpr uint32_t MacSize = 64;

    // The key must be a MAC key (key type 7), else flencrypt::CryptoException "CryptoMAC::CryptoMAC: Key is
    // of the wrong type" (code 3; also for a null key); a key length HMAC refuses gives
    // "CryptoMAC::CryptoMAC: invalid key length" (code 3).
    explicit CryptoMAC_HMAC_SHA2_512(const std::shared_ptr<ICryptoKey>& key);
};

}  // namespace flencrypt
