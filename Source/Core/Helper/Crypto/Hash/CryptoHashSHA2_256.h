#pragma once

#include "Core/Helper/Crypto/Hash/CryptoHash.h"

namespace flencrypt {

// SHA-256 (32-byte digest).
class CryptoHashSHA2_256 : public CryptoHash {
public:
    static constexpr uint32_t DigestSize = 32;

    CryptoHashSHA2_256();
};

}  // namespace flencrypt
