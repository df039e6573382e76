#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Helper/Crypto/Keys/CryptoKey.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/nn.h"

namespace flencrypt {

// A key for message authentication codes (type 7), of any length; the MAC object checks the length. Its
// bytes live in a buffer that is wiped when the key and every value GetKeyData handed out are gone.
class CryptoKeyMAC : public CryptoKey {
public:
    // From a packed key (type 7; flags from its header); the key bytes are copied. Throws CryptoException
    // (InvalidKey) for a bad header.
    explicit CryptoKeyMAC(const flstd::ByteArrayWrapper& storedData);
    // From raw key bytes, which are copied; not a wrapping key.
    CryptoKeyMAC(const uint8_t* keyBytes, size_t length);
    ~CryptoKeyMAC() override;

    // A key from raw key bytes (copied).
    static flstd::nn<std::shared_ptr<CryptoKeyMAC>> FromKeyBytes(const flstd::ByteArrayWrapper& keyBytes);

    bool IsSymmetric() const override { return false; }
    // Header + key bytes; "Key too large" (InvalidSize) above 65,535 key bytes.
    flstd::ByteArrayWrapper ExportKey() const override;
    flstd::ByteArrayWrapper ExportPublicKey() const override;
    size_t GetKeySize() const override;

    // The raw key bytes, sharing the key's buffer (do not change them).
    const flstd::ByteArrayWrapper& GetKeyData() const noexcept { return m_key; }

private:
    flstd::ByteArrayWrapper m_key;
};

}  // namespace flencrypt
