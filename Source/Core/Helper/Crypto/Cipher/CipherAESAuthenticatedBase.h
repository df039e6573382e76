#pragma once

#include <memory>

#include "Core/Helper/Crypto/Cipher/CipherSymmetricAuthenticatedBase.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"

namespace flencrypt {

// The authenticated AES modes: holds the AES key and keys the mode's library objects with it.
class CipherAESAuthenticatedBase : public CipherSymmetricAuthenticatedBase {
public:
    ~CipherAESAuthenticatedBase() override;

protected:
    // The key must be of type 2 (AES), 6 (Token) or 8 (AES cipher mode) and hold AES key bytes, else
    // CryptoException "CipherAESAuthenticatedBase: Non AES key in AES crypto" (InternalError, code 6).
    explicit CipherAESAuthenticatedBase(std::shared_ptr<ICryptoKey> key);

    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> SetupEncryption(
        const flstd::ByteArrayWrapper& nonce) const override;
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> SetupDecryption(
        const flstd::ByteArrayWrapper& nonce) const override;

private:
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> Setup(
        std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> cipher,
        const flstd::ByteArrayWrapper& nonce) const;

    std::shared_ptr<const CryptoKeyAES> m_aesKey;
};

}  // namespace flencrypt
