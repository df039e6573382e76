#pragma once

#include <cstddef>

#include "Core/Helper/Crypto/Keys/CryptoKey.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// A ChaCha20-Poly1305 key of 16 or 32 bytes (type 9). Its bytes live in a buffer that is wiped when the key
// and every value GetKeyData handed out are gone.
class CryptoKeyChacha20Poly1305 : public CryptoKey {
public:
    // From a packed key (type 9; flags from its header); the key bytes are copied. Throws CryptoException
    // (InvalidKey) for a bad header or "CryptoKeyChacha20Poly1305: Invalid Keylength for ChaCha Key: <n>".
    explicit CryptoKeyChacha20Poly1305(const flstd::ByteArrayWrapper& storedData);
    ~CryptoKeyChacha20Poly1305() override;

    bool IsSymmetric() const override { return true; }
    flstd::ByteArrayWrapper ExportKey() const override;
    flstd::ByteArrayWrapper ExportPublicKey() const override;
    size_t GetKeySize() const override;

    // The raw key bytes, sharing the key's buffer (do not change them).
    const flstd::ByteArrayWrapper& GetKeyData() const noexcept { return m_key; }

private:
    flstd::ByteArrayWrapper m_key;
};

}  // namespace flencrypt
