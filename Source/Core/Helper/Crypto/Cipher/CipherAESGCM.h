#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Cipher/CipherAESAuthenticatedBase.h"

namespace flencrypt {

// AES-GCM with 2K multiplication tables and a 12-byte nonce.
class CipherAESGCM : public CipherAESAuthenticatedBase {
public:
    static constexpr size_t kNonceSize = 12;

    explicit CipherAESGCM(std::shared_ptr<ICryptoKey> key);
    ~CipherAESGCM() override;

    size_t GetNonceSize() const override;
    size_t GetTagSize() const override;
    // "CipherAESGCM".
    std::string GetCipherName() const override;

protected:
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CreateEncryptionObject() const override;
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CreateDecryptionObject() const override;
};

}  // namespace flencrypt
