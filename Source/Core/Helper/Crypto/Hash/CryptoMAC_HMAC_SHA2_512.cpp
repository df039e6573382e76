#include "Core/Helper/Crypto/Hash/CryptoMAC_HMAC_SHA2_512.h"

#include <cryptopp/hmac.h>
#include <cryptopp/sha.h>

#include <cstddef>

#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

using Hmac = CryptoPP::HMAC<CryptoPP::SHA512>;

std::unique_ptr<CryptoPP::MessageAuthenticationCode> MakeKeyedHmac(const std::shared_ptr<ICryptoKey>& key) {
    const auto* macKey =
        (key && key->GetKeyType() == KeyType::MAC) ? dynamic_cast<const CryptoKeyMAC*>(key.get()) : nullptr;
    if (macKey == nullptr) {
        throw CryptoException("CryptoMAC::CryptoMAC: Key is of the wrong type", CryptoError::InvalidKey);
    }
    const flstd::ByteArrayWrapper& keyBytes = macKey->GetKeyData();
    auto hmac = std::make_unique<Hmac>();
    if (keyBytes.GetLength() > SIZE_MAX ||
        !hmac->IsValidKeyLength(static_cast<size_t>(keyBytes.GetLength()))) {
        throw CryptoException("CryptoMAC::CryptoMAC: invalid key length", CryptoError::InvalidKey);
    }
    // HMAC takes a key of length 0 too; the library wants a valid pointer even then.
    static const CryptoPP::byte kNoKey = 0;
    const CryptoPP::byte* keyData = keyBytes.GetData() != nullptr ? keyBytes.GetData() : &kNoKey;
    try {
        hmac->SetKey(keyData, static_cast<size_t>(keyBytes.GetLength()));
    } catch (const CryptoPP::Exception&) {
        throw CryptoException("CryptoMAC::CryptoMAC: invalid key length", CryptoError::InvalidKey);
    }
    return hmac;
}

}  // namespace

CryptoMAC_HMAC_SHA2_512::CryptoMAC_HMAC_SHA2_512(const std::shared_ptr<ICryptoKey>& key)
    : CryptoMAC(MakeKeyedHmac(key)) {}

}  // namespace flencrypt
