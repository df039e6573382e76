#pragma once

#include "Core/Helper/Crypto/Hash/CryptoHash.h"

namespace flencrypt::broken {

// MD5 (16-byte digest). MD5 is broken: it is here only because peers and stored data still use it. Use it
// for nothing new.
class CryptoHashMD5 : public CryptoHash {
public:
    static constexpr uint32_t DigestSize = 16;

    CryptoHashMD5();
};

}  // namespace flencrypt::broken
