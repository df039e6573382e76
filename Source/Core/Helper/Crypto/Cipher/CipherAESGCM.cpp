#include "Core/Helper/Crypto/Cipher/CipherAESGCM.h"

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>

#include <utility>

namespace flencrypt {

CipherAESGCM::CipherAESGCM(std::shared_ptr<ICryptoKey> key) : CipherAESAuthenticatedBase(std::move(key)) {}

CipherAESGCM::~CipherAESGCM() = default;

size_t CipherAESGCM::GetNonceSize() const { return kNonceSize; }

size_t CipherAESGCM::GetTagSize() const { return 16; }

std::string CipherAESGCM::GetCipherName() const { return "CipherAESGCM"; }

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESGCM::CreateEncryptionObject() const {
    return std::make_unique<CryptoPP::GCM<CryptoPP::AES, CryptoPP::GCM_2K_Tables>::Encryption>();
}

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESGCM::CreateDecryptionObject() const {
    return std::make_unique<CryptoPP::GCM<CryptoPP::AES, CryptoPP::GCM_2K_Tables>::Decryption>();
}

}  // namespace flencrypt
