#pragma once

#include <cstddef>
#include <memory>

#include "Core/Helper/Crypto/Cipher/CipherBase.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"

namespace flencrypt {

// RSAES-OAEP with SHA-1 and MGF1. The plaintext is cut into pieces of at most the scheme's maximum
// plaintext length (modulus bytes - 42); each piece becomes one block of the modulus length and the blocks
// are concatenated. The empty plaintext gives the empty ciphertext and back.
class CipherRSA : public CipherBase {
public:
    // The key must be of type 1 (RSA) or 5 (Master) and be an RSA key object, else CryptoException
    // "StoredDataCipherRSA: Non RSA key in RSA crypto" (InternalError, code 6).
    explicit CipherRSA(std::shared_ptr<ICryptoKey> key);
    ~CipherRSA() override;

    // Uses the public function; padding draws from `randomSource`.
    flstd::ByteArrayWrapper Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                    const IRandomSource& randomSource) const override;
    // Uses the private function, blinded with `randomSource`. Throws CryptoException: "StoredDataCipherRSA:
    // key is not decryption key!" (InvalidKey, code 3) for a key without its private part;
    // "StoredDataCipherRSA: Invalid Ciphertext, error: "<message>"" (InvalidCipherText, code 2) for a
    // length that is not a whole number of blocks, a block that does not decode, or a library error.
    flstd::ByteArrayWrapper Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                    const IRandomSource& randomSource) const override;

    // The largest piece of plaintext one block carries, and the length of one block.
    size_t GetMaxPlaintextLength() const;
    size_t GetCiphertextLength() const;

private:
    std::shared_ptr<const CryptoKeyRSA> m_rsaKey;
};

}  // namespace flencrypt
