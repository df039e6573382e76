#include "Core/Helper/Crypto/Keys/CryptoKeyFactory.h"

#include "Core/Helper/Crypto/Keys/CryptoKeyAESCipherMode.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyChacha20Poly1305.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

flstd::nn<std::shared_ptr<ICryptoKey>> CryptoKeyFactory::ImportKey(const flstd::ByteArrayWrapper& packedKey) {
    switch (StoredDataKey::ReadKeyType(packedKey)) {
        case KeyType::RSA:
            return flstd::nn_make_shared<CryptoKeyRSA>(packedKey, RandomSource());
        case KeyType::AESCipherMode:
            return flstd::nn_make_shared<CryptoKeyAESCipherMode>(packedKey);
        case KeyType::Chacha20Poly1305:
            return flstd::nn_make_shared<CryptoKeyChacha20Poly1305>(packedKey);
        case KeyType::AES:
            throw CryptoException(
                "CreateCipher: This key cannot be used in this factory, as it doesn't contain block cipher "
                "mode "
                "configuration",
                CryptoError::InvalidKey);
        default:
            throw CryptoException("CryptoKeyFactory::ImportKey: invalid keytype", CryptoError::InvalidKey);
    }
}

}  // namespace flencrypt
