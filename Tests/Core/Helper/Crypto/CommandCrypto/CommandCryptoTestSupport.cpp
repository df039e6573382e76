#include "CommandCryptoTestSupport.h"

#include "Core/Helper/Crypto/Cipher/CreateCipher.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace fltest {

std::shared_ptr<flencrypt::ICipher> TestCipherFactory::CreateCipher(
    const std::shared_ptr<flencrypt::ICryptoKey>& key) const {
    return flencrypt::CreateCipher(key, m_mode);
}

std::shared_ptr<flencrypt::ICryptoKey> TestCipherFactory::ImportKey(
    const flstd::ByteArrayWrapper& packedKey) const {
    return std::make_shared<flencrypt::CryptoKeyAES>(packedKey);
}

std::shared_ptr<flencrypt::ICryptoKey> TestCipherFactory::CreateKeyFromRandomData(
    const flstd::ByteArrayWrapper& randomData) const {
    return std::make_shared<flencrypt::CryptoKeyAES>(false, randomData);
}

std::shared_ptr<flencrypt::ICryptoKey> TestCipherFactory::CreateRandomKey(
    const flencrypt::IRandomSource& randomSource) const {
    return std::make_shared<flencrypt::CryptoKeyAES>(false, randomSource);
}

flstd::ByteArrayWrapper Bytes(const std::string& text) {
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

const std::shared_ptr<flencrypt::CryptoKeyRSA>& SignerKey() {
    static const std::shared_ptr<flencrypt::CryptoKeyRSA> key =
        std::make_shared<flencrypt::CryptoKeyRSA>(true, flencrypt::RandomSource(), 2048);
    return key;
}

const std::shared_ptr<flencrypt::CryptoKeyRSA>& OtherKey() {
    static const std::shared_ptr<flencrypt::CryptoKeyRSA> key =
        std::make_shared<flencrypt::CryptoKeyRSA>(true, flencrypt::RandomSource(), 2048);
    return key;
}

}  // namespace fltest
