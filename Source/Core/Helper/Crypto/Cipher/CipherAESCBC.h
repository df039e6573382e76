#pragma once

#include <cstddef>
#include <memory>

#include "Core/Helper/Crypto/Cipher/CipherBase.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"

namespace flencrypt {

// AES-CBC for stored data. Ciphertext: a random 16-byte IV, then the CBC ciphertext of the plaintext with
// PKCS#7 padding (1 to 16 pad bytes). The empty plaintext gives the empty ciphertext and back. Not
// authenticated: use it where the format asks for it, an authenticated mode for anything new.
class CipherAESCBC : public CipherBase {
public:
    static constexpr size_t kBlockSize = 16;

    // The key must be of type 2 (AES), 6 (Token) or 8 (AES cipher mode) and hold AES key bytes, else
    // CryptoException "StoredDataCipherAES: Non AES key in AES crypto" (InternalError, code 6).
    explicit CipherAESCBC(std::shared_ptr<ICryptoKey> key);
    ~CipherAESCBC() override;

    // EncryptWithKey with the key's own bytes.
    flstd::ByteArrayWrapper Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                    const IRandomSource& randomSource) const override;
    // DecryptWithKey with the key's own bytes; `randomSource` is not used.
    flstd::ByteArrayWrapper Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                    const IRandomSource& randomSource) const override;

    // Encrypts under the AES key bytes `key` (16, 24 or 32 bytes; other lengths fail with code 6).
    virtual flstd::ByteArrayWrapper EncryptWithKey(const flstd::ByteArrayWrapper& plaintext,
                                                   const flstd::ByteArrayWrapper& key,
                                                   const IRandomSource& randomSource) const;
    // Decrypts under the AES key bytes `key`. Throws CryptoException (InvalidCipherText, code 2):
    // "StoredDataCipherAES: Invalid Ciphertext, ciphertext too short" below 32 bytes,
    // "StoredDataCipherAES: Invalid Ciphertext length, not multiple of blocksize : <length>", and
    // "StoredDataCipherAES: Invalid Ciphertext, error: "<library message>"" (bad padding, unusable key).
    virtual flstd::ByteArrayWrapper DecryptWithKey(const flstd::ByteArrayWrapper& ciphertext,
                                                   const flstd::ByteArrayWrapper& key) const;

protected:
    // For subclasses that derive the AES key themselves: the key is not checked here.
    struct DerivedKeyTag {};
    CipherAESCBC(std::shared_ptr<ICryptoKey> key, DerivedKeyTag);

private:
    std::shared_ptr<const CryptoKeyAES> m_aesKey;
};

}  // namespace flencrypt
