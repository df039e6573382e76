#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/nn.h"

namespace flencrypt {

using CryptoKeyPtr = flstd::nn<std::shared_ptr<ICryptoKey>>;

// Makes the key objects of the stored-data encryption. Every failure is a CryptoException.
class StoredDataKeyFactory {
public:
    // A new AES key of 32 random bytes.
    static CryptoKeyPtr CreateAESKey(bool wrappingKey);
    // A new RSA key pair with a 2048-bit modulus.
    static CryptoKeyPtr CreateRSAKey(bool wrappingKey);
    // An RSA (type 1, validated) or AES (type 2) key from its packed form, with the roles its header names.
    // Throws "StoredDataKey::GetKeyType: invalid key (no header)" below 8 bytes,
    // "StoredDataKeyFactory::ImportKey: invalid keytype" for any other type (both InvalidKey) and the key
    // classes' failures.
    static CryptoKeyPtr ImportKey(const flstd::ByteArrayWrapper& packedKey);
    // A password key. Throws FormatError for a password that has no UTF-8 form.
    static CryptoKeyPtr CreatePasswordKey(const std::wstring& password);
    // Master key variant 0 or 1. Throws UnknownKey (9): "StoredDataKeyFactory::CreateWellKnownKey: unknown
    // key" for another value, "StoredDataKeyFactory::CreateWellKnownKey: key <n> is not configured" when
    // the machine's key material lacks the variant; InvalidKey when its numbers are no RSA public key.
    static CryptoKeyPtr CreateWellKnownKey(uint32_t which);
};

}  // namespace flencrypt
