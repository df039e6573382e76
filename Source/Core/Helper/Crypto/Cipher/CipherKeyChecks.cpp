#include "Core/Helper/Crypto/Cipher/CipherKeyChecks.h"

#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

std::shared_ptr<const CryptoKeyAES> RequireAESKey(const std::shared_ptr<ICryptoKey>& key,
                                                  const char* errorMessage) {
    if (key) {
        const KeyType type = key->GetKeyType();
        if (type == KeyType::AES || type == KeyType::Token || type == KeyType::AESCipherMode) {
            // A key that claims an AES type but holds no AES key bytes is refused like any other.
            if (auto aesKey = std::dynamic_pointer_cast<const CryptoKeyAES>(key)) {
                return aesKey;
            }
        }
    }
    throw CryptoException(errorMessage, CryptoError::InternalError);
}

}  // namespace flencrypt
