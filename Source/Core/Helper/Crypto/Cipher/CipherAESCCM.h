#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Cipher/CipherAESAuthenticatedBase.h"

namespace flencrypt {

// AES-CCM with a 16-byte tag. CCM needs the message length before any data, so it cannot stream; its 13-byte
// nonce limits a message to 65,535 bytes.
class CipherAESCCM : public CipherAESAuthenticatedBase {
public:
    static constexpr size_t kNonceSize = 13;

    explicit CipherAESCCM(std::shared_ptr<ICryptoKey> key);
    ~CipherAESCCM() override;

    size_t GetNonceSize() const override;
    size_t GetTagSize() const override;
    // "CipherAESCCM".
    std::string GetCipherName() const override;

protected:
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CreateEncryptionObject() const override;
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CreateDecryptionObject() const override;
};

}  // namespace flencrypt
