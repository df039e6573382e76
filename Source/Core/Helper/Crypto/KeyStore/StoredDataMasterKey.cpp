#include "Core/Helper/Crypto/KeyStore/StoredDataMasterKey.h"

#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {
namespace {

bool IsDecimal(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

StoredDataMasterKey::StoredDataMasterKey(const std::string& modulusDecimal,
                                         const std::string& exponentDecimal)
    : CryptoKeyRSA(KeyType::Master, true) {
    // The library's text parser reads suffixes and signs; only plain decimal digits are key material here.
    if (!IsDecimal(modulusDecimal) || !IsDecimal(exponentDecimal)) {
        throw CryptoException("StoredDataMasterKey: invalid public key", CryptoError::InvalidKey);
    }
    // Integer's text constructor treats a text without suffix as decimal.
    SetPublicNumbers(CryptoPP::Integer(modulusDecimal.c_str()), CryptoPP::Integer(exponentDecimal.c_str()));
    SetKeyFlags(false, true);
    const RandomSource randomSource;
    const auto generator = randomSource.CreateGenerator();
    if (!GetPublicFunction()->Validate(*generator, 3)) {
        throw CryptoException("StoredDataMasterKey: invalid public key", CryptoError::InvalidKey);
    }
}

StoredDataMasterKey::~StoredDataMasterKey() = default;

flstd::ByteArrayWrapper StoredDataMasterKey::ExportKey() const { return {}; }

flstd::ByteArrayWrapper StoredDataMasterKey::ExportPublicKey() const { return {}; }

}  // namespace flencrypt
