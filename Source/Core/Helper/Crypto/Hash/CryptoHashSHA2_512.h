#pragma once

#include "Core/Helper/Crypto/Hash/CryptoHash.h"

namespace flencrypt {

// SHA-512 (64-byte digest).
class CryptoHashSHA2_512 : public CryptoHash {
public:
    static constexpr uint32_t DigestSize = 64;

    CryptoHashSHA2_512();
};

}  // namespace flencrypt
