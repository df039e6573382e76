#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"

#include <string>

#include "Core/Helper/Crypto/Keys/RandomHelpers.h"
#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

CryptoKeyAES::CryptoKeyAES(KeyType type, bool wrappingKey) : CryptoKey(type, wrappingKey) {}

CryptoKeyAES::CryptoKeyAES(bool wrappingKey, const IRandomSource& randomSource)
    : CryptoKey(KeyType::AES, wrappingKey) {
    const auto generator = randomSource.CreateGenerator();
    m_key = GenerateRandomBytes(*generator, kGeneratedKeyLength);
}

CryptoKeyAES::CryptoKeyAES(bool wrappingKey, const flstd::ByteArrayWrapper& randomData)
    : CryptoKey(KeyType::AES, wrappingKey) {
    if (randomData.GetLength() < kGeneratedKeyLength || randomData.GetData() == nullptr) {
        throw CryptoException("CryptoKeyAES: randomData too short for AES Key: " +
                                  std::to_string(randomData.GetLength()) + " (needs at least 32)",
                              CryptoError::InvalidKey);
    }
    // The first 32 bytes, in the caller's buffer.
    m_key = flstd::ByteArrayWrapper::FromByteArrayTuple({kGeneratedKeyLength, randomData.GetBuffer()});
}

CryptoKeyAES::CryptoKeyAES(const flstd::ByteArrayWrapper& storedData) : CryptoKey(KeyType::AES, false) {
    const size_t offset = StoredDataKey::GetKeyType(*this, storedData);
    const size_t length = storedData.GetLength() - offset;
    if (!IsValidAESKeyLength(length)) {
        throw CryptoException("CryptoKeyAES: Invalid Keylength for AES Key: " + std::to_string(length),
                              CryptoError::InvalidKey);
    }
    m_key = flstd::ByteArrayWrapper(storedData.GetData() + offset, length);
}

CryptoKeyAES::~CryptoKeyAES() = default;

flstd::ByteArrayWrapper CryptoKeyAES::ExportKey() const {
    return StoredDataKey::PackKey(*this, IsDecryptionKey(), {{m_key.GetData(), m_key.GetLength()}});
}

flstd::ByteArrayWrapper CryptoKeyAES::ExportPublicKey() const { return {}; }

size_t CryptoKeyAES::GetKeySize() const { return m_key.GetLength(); }

}  // namespace flencrypt
