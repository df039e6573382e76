#pragma once

#include <cstddef>

#include "Core/Helper/Crypto/Keys/CryptoKey.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// An AES key of 16, 24 or 32 bytes (type 2). Its bytes live in a buffer that is wiped when the key and
// every value GetKeyData handed out are gone.
class CryptoKeyAES : public CryptoKey {
public:
    static constexpr size_t kGeneratedKeyLength = 32;

    // 32 bytes drawn from the source's generator.
    CryptoKeyAES(bool wrappingKey, const IRandomSource& randomSource);
    // The first 32 bytes of `randomData`: its buffer is shared when it is wiped on release, else the bytes
    // are copied into one that is. Throws CryptoException (InvalidKey) "CryptoKeyAES: randomData too short
    // for AES Key: <n> (needs at least 32)".
    CryptoKeyAES(bool wrappingKey, const flstd::ByteArrayWrapper& randomData);
    // From a packed key (type 2; flags from its header); the key bytes are copied. Throws
    // CryptoException (InvalidKey) for a bad header or "CryptoKeyAES: Invalid Keylength for AES Key: <n>".
    explicit CryptoKeyAES(const flstd::ByteArrayWrapper& storedData);
    ~CryptoKeyAES() override;

    bool IsSymmetric() const override { return true; }
    // Header + key bytes.
    flstd::ByteArrayWrapper ExportKey() const override;
    // Empty: a symmetric key has no public part.
    flstd::ByteArrayWrapper ExportPublicKey() const override;
    size_t GetKeySize() const override;

    // The raw key bytes, sharing the key's buffer (do not change them).
    const flstd::ByteArrayWrapper& GetKeyData() const noexcept { return m_key; }

protected:
    // For subclasses, which fill in the key bytes themselves.
    CryptoKeyAES(KeyType type, bool wrappingKey);

    void SetKeyData(const flstd::ByteArrayWrapper& key) { m_key = key; }

    static bool IsValidAESKeyLength(size_t length) { return length == 16 || length == 24 || length == 32; }

private:
    flstd::ByteArrayWrapper m_key;
};

}  // namespace flencrypt
