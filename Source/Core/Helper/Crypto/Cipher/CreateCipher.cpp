#include "Core/Helper/Crypto/Cipher/CreateCipher.h"

#include "Core/Helper/Crypto/Cipher/CipherAESCBC.h"
#include "Core/Helper/Crypto/Cipher/CipherAESCCM.h"
#include "Core/Helper/Crypto/Cipher/CipherAESEAX.h"
#include "Core/Helper/Crypto/Cipher/CipherAESGCM.h"
#include "Core/Helper/Crypto/Cipher/CipherPassword.h"
#include "Core/Helper/Crypto/Cipher/CipherRSA.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

std::shared_ptr<ICipher> CreateCipher(const std::shared_ptr<ICryptoKey>& key, BlockCipherMode mode) {
    if (!key) {
        throw CryptoException("CreateCipher: Unknown KeyType", CryptoError::InvalidKey);
    }
    switch (key->GetKeyType()) {
        case KeyType::RSA:
        case KeyType::Master:
            return std::make_shared<CipherRSA>(key);
        case KeyType::AES:
        case KeyType::Token:
            switch (mode) {
                case BlockCipherMode::CBC:
                    return std::make_shared<CipherAESCBC>(key);
                case BlockCipherMode::CCM:
                    return std::make_shared<CipherAESCCM>(key);
                case BlockCipherMode::EAX:
                    return std::make_shared<CipherAESEAX>(key);
                case BlockCipherMode::GCM:
                    return std::make_shared<CipherAESGCM>(key);
            }
            throw CryptoException("CreateCipher: Unknown BlockCipherMode", CryptoError::InvalidKey);
        case KeyType::Password:
            return std::make_shared<CipherPassword>(key);
        default:
            break;
    }
    throw CryptoException("CreateCipher: Unknown KeyType", CryptoError::InvalidKey);
}

}  // namespace flencrypt
