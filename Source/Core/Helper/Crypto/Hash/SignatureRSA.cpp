#include "Core/Helper/Crypto/Hash/SignatureRSA.h"

#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

std::shared_ptr<CryptoKeyRSA> RequireRsaKey(const std::shared_ptr<ICryptoKey>& key) {
    // Only plain RSA keys sign: a master key is an RSA key too, but it only wraps stored-data keys.
    std::shared_ptr<CryptoKeyRSA> rsaKey;
    if (key && key->GetKeyType() == KeyType::RSA) {
        rsaKey = std::dynamic_pointer_cast<CryptoKeyRSA>(key);
    }
    if (!rsaKey) {
        throw CryptoException("SignatureRSA::SignatureRSA: Non RSA Key in RSA Crypto",
                              CryptoError::InvalidKey);
    }
    return rsaKey;
}

}  // namespace

SignatureRSA::SignatureRSA(const std::shared_ptr<ICryptoKey>& key) : m_key(RequireRsaKey(key)) {}

SignatureRSA::~SignatureRSA() = default;

}  // namespace flencrypt
