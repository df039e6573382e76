#pragma once

#include <cstdint>
#include <memory>

#include "Core/Helper/Crypto/Cipher/CipherAESCBC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyPassword.h"

namespace flencrypt {

// AES-CBC under a key derived from a password key with PBKDF2. Ciphertext (integers little-endian):
// u16 header size (8), u16 iteration count (2048), u16 derived key length (16), u16 salt length (16),
// the random salt, then the AES-CBC layout of CipherAESCBC. Decryption honours the stored parameters.
class CipherPassword : public CipherAESCBC {
public:
    static constexpr uint16_t kHeaderSize = 8;
    static constexpr uint16_t kIterations = 2048;
    static constexpr uint16_t kDerivedKeyLength = 16;
    static constexpr uint16_t kSaltLength = 16;

    // The key must be of type 3 (Password), else CryptoException "StoredDataCipherPassword: Non Password
    // key in Password crypto" (InternalError, code 6).
    explicit CipherPassword(std::shared_ptr<ICryptoKey> key);
    ~CipherPassword() override;

    flstd::ByteArrayWrapper Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                    const IRandomSource& randomSource) const override;
    // Throws CryptoException (InvalidCipherText, code 2): "StoredDataCipherPassword::Decrypt: invalid
    // ciphertext" below 8 bytes, "StoredDataCipherPassword::Decrypt: invalid ciphertext (too small)" when
    // the header and salt do not fit, "StoredDataCipherPassword::Decrypt: invalid ciphertext (key length
    // <n>)" for a stored key length other than 16, 24 or 32 (checked before any derivation work), and the
    // failures of the key derivation (a stored key length of 0) and of DecryptWithKey.
    flstd::ByteArrayWrapper Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                    const IRandomSource& randomSource) const override;

private:
    std::shared_ptr<const CryptoKeyPassword> m_passwordKey;
};

}  // namespace flencrypt
