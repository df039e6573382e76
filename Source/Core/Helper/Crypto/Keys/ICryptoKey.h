#pragma once

#include <cstddef>

#include "Core/Helper/Crypto/Keys/KeyType.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// A typed holder of key material. Keys are immutable once built and are handed round as shared pointers.
class ICryptoKey {
public:
    virtual ~ICryptoKey() = default;

    virtual KeyType GetKeyType() const = 0;
    // The key holds its secret or private part (it can decrypt or sign).
    virtual bool IsDecryptionKey() const = 0;
    virtual bool IsSymmetric() const = 0;
    // The key may only wrap (export and import) other keys, never encrypt data.
    virtual bool IsWrappingKey() const = 0;
    // The packed key with every part; empty for keys that never leave the process.
    virtual flstd::ByteArrayWrapper ExportKey() const = 0;
    // The packed key without the private part; empty for keys that have no public part.
    virtual flstd::ByteArrayWrapper ExportPublicKey() const = 0;
    // Key length in bytes (the modulus length for RSA, 0 for password keys).
    virtual size_t GetKeySize() const = 0;
};

}  // namespace flencrypt
