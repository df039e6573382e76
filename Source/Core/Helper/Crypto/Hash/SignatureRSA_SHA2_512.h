#pragma once

#include <memory>

#include "Core/Helper/Crypto/Hash/SignatureRSA.h"

namespace flencrypt {

// RSASSA-PSS (PKCS #1) with SHA-512: MGF1 with SHA-512, a 64-byte random salt, trailer 0xBC. A signature
// has the length of the modulus (256 bytes for a 2048-bit key). Keeps no state between calls.
class SignatureRSA_SHA2_512 : public SignatureRSA {
public:
    explicit SignatureRSA_SHA2_512(const std::shared_ptr<ICryptoKey>& key);

    // Signs with the key's private part. Any failure, also a key without private part, becomes
    // flencrypt::CryptoException "SignatureRSA_SHA2_512: Signing error: \"<message>\"" (code 13).
    flstd::ByteArrayWrapper Sign(const flstd::ByteArrayWrapper& message,
                                 const IRandomSource& random) override;
    // Verifies under the key's public part; false for a wrong signature. A library error (for example a
    // malformed key) becomes flencrypt::CryptoException "SignatureRSA_SHA2_512: Verify error: \"<message>\""
    // (code 11).
    bool Verify(const flstd::ByteArrayWrapper& message, const flstd::ByteArrayWrapper& signature) override;
};

}  // namespace flencrypt
