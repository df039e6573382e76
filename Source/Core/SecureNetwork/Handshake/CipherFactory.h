#pragma once

#include <memory>

#include "Core/Helper/Crypto/Cipher/ICipher.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// The factory of one negotiated symmetric cipher: it makes the cipher objects over a key and the keys the
// cipher takes. Each call returns a new object. Failures are flencrypt::CryptoException.
class CipherFactory {
public:
    virtual ~CipherFactory() = default;

    // A new cipher of the factory's kind over the key.
    virtual std::shared_ptr<ICipher> CreateCipher(const std::shared_ptr<ICryptoKey>& key) const = 0;
    // A key from its packed form (the 8-byte key header, then the key bytes).
    virtual std::shared_ptr<ICryptoKey> ImportKey(const flstd::ByteArrayWrapper& packedKey) const = 0;
    // A 32-byte key made of the first 32 bytes of the data.
    virtual std::shared_ptr<ICryptoKey> CreateKeyFromRandomData(
        const flstd::ByteArrayWrapper& randomData) const = 0;
    // A 32-byte key drawn from the source.
    virtual std::shared_ptr<ICryptoKey> CreateRandomKey(const IRandomSource& randomSource) const = 0;
};

}  // namespace flencrypt
