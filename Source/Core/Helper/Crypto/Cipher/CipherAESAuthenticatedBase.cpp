#include "Core/Helper/Crypto/Cipher/CipherAESAuthenticatedBase.h"

#include <cryptopp/cryptlib.h>

#include <utility>

#include "Core/Helper/Crypto/Cipher/CipherKeyChecks.h"

namespace flencrypt {

CipherAESAuthenticatedBase::CipherAESAuthenticatedBase(std::shared_ptr<ICryptoKey> key)
    : CipherSymmetricAuthenticatedBase(std::move(key)) {
    m_aesKey = RequireAESKey(GetKey(), "CipherAESAuthenticatedBase: Non AES key in AES crypto");
}

CipherAESAuthenticatedBase::~CipherAESAuthenticatedBase() = default;

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESAuthenticatedBase::SetupEncryption(
    const flstd::ByteArrayWrapper& nonce) const {
    return Setup(CreateEncryptionObject(), nonce);
}

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESAuthenticatedBase::SetupDecryption(
    const flstd::ByteArrayWrapper& nonce) const {
    return Setup(CreateDecryptionObject(), nonce);
}

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESAuthenticatedBase::Setup(
    std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> cipher,
    const flstd::ByteArrayWrapper& nonce) const {
    const flstd::ByteArrayWrapper& key = m_aesKey->GetKeyData();
    cipher->SetKeyWithIV(key.GetData(), static_cast<size_t>(key.GetLength()), nonce.GetData(),
                         nonce.IsEmpty() ? 0 : static_cast<size_t>(nonce.GetLength()));
    return cipher;
}

}  // namespace flencrypt
