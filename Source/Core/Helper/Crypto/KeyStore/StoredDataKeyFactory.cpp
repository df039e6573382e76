#include "Core/Helper/Crypto/KeyStore/StoredDataKeyFactory.h"

#include <boost/format.hpp>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataMasterKey.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyPassword.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flencrypt {
namespace {

constexpr unsigned kRSAModulusBits = 2048;

}  // namespace

CryptoKeyPtr StoredDataKeyFactory::CreateAESKey(bool wrappingKey) {
    const RandomSource randomSource;
    return flstd::nn_make_shared<CryptoKeyAES>(wrappingKey, randomSource);
}

CryptoKeyPtr StoredDataKeyFactory::CreateRSAKey(bool wrappingKey) {
    const RandomSource randomSource;
    return flstd::nn_make_shared<CryptoKeyRSA>(wrappingKey, randomSource, kRSAModulusBits);
}

CryptoKeyPtr StoredDataKeyFactory::ImportKey(const flstd::ByteArrayWrapper& packedKey) {
    switch (StoredDataKey::ReadKeyType(packedKey)) {
        case KeyType::RSA: {
            const RandomSource randomSource;
            return flstd::nn_make_shared<CryptoKeyRSA>(packedKey, randomSource);
        }
        case KeyType::AES:
            return flstd::nn_make_shared<CryptoKeyAES>(packedKey);
        default:
            throw CryptoException("StoredDataKeyFactory::ImportKey: invalid keytype",
                                  CryptoError::InvalidKey);
    }
}

CryptoKeyPtr StoredDataKeyFactory::CreatePasswordKey(const std::wstring& password) {
    return flstd::nn_make_shared<CryptoKeyPassword>(password);
}

CryptoKeyPtr StoredDataKeyFactory::CreateWellKnownKey(uint32_t which) {
    if (which >= StoredDataMasterKey::VariantCount) {
        throw CryptoException("StoredDataKeyFactory::CreateWellKnownKey: unknown key",
                              CryptoError::UnknownKey);
    }
    const auto material = KeyMaterial::GetStoredDataMasterKey(which);
    if (!material) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"StoredDataKeyFactory::CreateWellKnownKey: key %1% is not configured in %2%") %
                which % flstd::Utf8ToWide(KeyMaterial::FilePath()));
        throw CryptoException(
            (boost::format("StoredDataKeyFactory::CreateWellKnownKey: key %1% is not configured") % which)
                .str(),
            CryptoError::UnknownKey);
    }
    return flstd::nn_make_shared<StoredDataMasterKey>(material->modulus, material->exponent);
}

}  // namespace flencrypt
