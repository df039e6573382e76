#include "Core/Helper/Crypto/Cipher/CipherAESCCM.h"

#include <cryptopp/aes.h>
#include <cryptopp/ccm.h>

#include <utility>

namespace flencrypt {

CipherAESCCM::CipherAESCCM(std::shared_ptr<ICryptoKey> key) : CipherAESAuthenticatedBase(std::move(key)) {}

CipherAESCCM::~CipherAESCCM() = default;

size_t CipherAESCCM::GetNonceSize() const { return kNonceSize; }

size_t CipherAESCCM::GetTagSize() const { return 16; }

std::string CipherAESCCM::GetCipherName() const { return "CipherAESCCM"; }

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESCCM::CreateEncryptionObject() const {
    return std::make_unique<CryptoPP::CCM<CryptoPP::AES, 16>::Encryption>();
}

std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CipherAESCCM::CreateDecryptionObject() const {
    return std::make_unique<CryptoPP::CCM<CryptoPP::AES, 16>::Decryption>();
}

}  // namespace flencrypt
