#include "Core/Helper/Crypto/Cipher/CipherAESEAX.h"

#include <cryptopp/aes.h>
#include <cryptopp/eax.h>

#include <utility>

namespace flencrypt {

CipherAESEAX::CipherAESEAX(std::shared_ptr<ICryptoKey> key) : CipherAESAuthenticatedBase(std::move(key)) {}

CipherAESEAX::~CipherAESEAX() = default;

size_t CipherAESEAX::GetNonceSize() const { return kNonceSize; }

std::string CipherAESEAX::GetCipherName() const { return "CipherAESEAX"; }

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESEAX::CreateEncryptionObject() const {
    return std::make_unique<CryptoPP::EAX<CryptoPP::AES>::Encryption>();
}

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESEAX::CreateDecryptionObject() const {
    return std::make_unique<CryptoPP::EAX<CryptoPP::AES>::Decryption>();
}

}  // namespace flencrypt
