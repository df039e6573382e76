#pragma once

#include <memory>

#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/nn.h"

namespace flencrypt {

// Rebuilds the keys that ciphers take from a packed key.
class CryptoKeyFactory {
public:
    // RSA (type 1, validated with a fresh default random source), AES cipher mode (8) or
    // ChaCha20-Poly1305 (9). Throws CryptoException (InvalidKey): "StoredDataKey::GetKeyType: invalid key
    // (no header)" below 8 bytes; for a plain AES key (2) "CreateCipher: This key cannot be used in this
    // factory, as it doesn't contain block cipher mode configuration"; for any other type
    // "CryptoKeyFactory::ImportKey: invalid keytype"; and the key constructors' failures.
    static flstd::nn<std::shared_ptr<ICryptoKey>> ImportKey(const flstd::ByteArrayWrapper& packedKey);
};

}  // namespace flencrypt
