#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"

namespace flencrypt {

// A built-in RSA public key of the product's maker (type 5, "Master"). Keys wrapped to it can be unwrapped
// only by the holder of the matching private key, which this program does not contain. It is a wrapping key
// without a decryption part; it never leaves the process. The numbers come from the key material of the
// machine configuration (KeyMaterial), two variants: well-known key 0 and 1.
class StoredDataMasterKey : public CryptoKeyRSA {
public:
    static constexpr uint32_t VariantCount = 2;

    // n and e from their decimal texts. Throws CryptoException (InvalidKey) "StoredDataMasterKey: invalid
    // public key" when the numbers do not make an RSA public key.
    StoredDataMasterKey(const std::string& modulusDecimal, const std::string& exponentDecimal);
    ~StoredDataMasterKey() override;

    // Empty: a master key is never exported.
    flstd::ByteArrayWrapper ExportKey() const override;
    flstd::ByteArrayWrapper ExportPublicKey() const override;
};

}  // namespace flencrypt
