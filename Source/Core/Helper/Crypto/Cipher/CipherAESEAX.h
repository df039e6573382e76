#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Cipher/CipherAESAuthenticatedBase.h"

namespace flencrypt {

// AES-EAX. GetTagSize keeps the base's 0 (EAX needs no length up front); the tag written is still the full
// 16 bytes.
class CipherAESEAX : public CipherAESAuthenticatedBase {
public:
    static constexpr size_t kNonceSize = 16;

    explicit CipherAESEAX(std::shared_ptr<ICryptoKey> key);
    ~CipherAESEAX() override;

    size_t GetNonceSize() const override;
    // "CipherAESEAX".
    std::string GetCipherName() const override;

protected:
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CreateEncryptionObject() const override;
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CreateDecryptionObject() const override;
};

}  // namespace flencrypt
