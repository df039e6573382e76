#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"

#include <string>

#include "Core/Helper/Crypto/Keys/RandomHelpers.h"
#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace flencrypt {

CryptoKeyAES::CryptoKeyAES(KeyType type, bool wrappingKey) : CryptoKey(type, wrappingKey) {}

CryptoKeyAES::CryptoKeyAES(bool wrappingKey, const IRandomSource& randomSource)
    : CryptoKey(KeyType::AES, wrappingKey) {
    const auto generator = randomSource.CreateGenerator();
    m_key = flhelper::MakeWipedByteArray(uint64_t{kGeneratedKeyLength});
    GenerateRandomBlock(*generator, m_key.GetData(), kGeneratedKeyLength);
}

CryptoKeyAES::CryptoKeyAES(bool wrappingKey, const flstd::ByteArrayWrapper& randomData)
    : CryptoKey(KeyType::AES, wrappingKey) {
    if (randomData.GetLength() < kGeneratedKeyLength || randomData.GetData() == nullptr) {
        throw CryptoException("CryptoKeyAES: randomData too short for AES Key: " +
                                  std::to_string(randomData.GetLength()) + " (needs at least 32)",
                              CryptoError::InvalidKey);
    }
    // The first 32 bytes. The caller's buffer is shared only when it is wiped on release like the key's own.
    m_key = flhelper::IsWipedOnRelease(randomData)
                ? flstd::ByteArrayWrapper::FromByteArrayTuple({kGeneratedKeyLength, randomData.GetBuffer()})
                : flhelper::MakeWipedByteArray(randomData.GetData(), kGeneratedKeyLength);
}

CryptoKeyAES::CryptoKeyAES(const flstd::ByteArrayWrapper& storedData) : CryptoKey(KeyType::AES, false) {
    const size_t offset = StoredDataKey::GetKeyType(*this, storedData);
    const size_t length = storedData.GetLength() - offset;
    if (!IsValidAESKeyLength(length)) {
        throw CryptoException("CryptoKeyAES: Invalid Keylength for AES Key: " + std::to_string(length),
                              CryptoError::InvalidKey);
    }
    m_key = flhelper::MakeWipedByteArray(storedData.GetData() + offset, length);
}

CryptoKeyAES::~CryptoKeyAES() = default;

flstd::ByteArrayWrapper CryptoKeyAES::ExportKey() const {
    return StoredDataKey::PackKey(*this, IsDecryptionKey(), {{m_key.GetData(), m_key.GetLength()}});
}

flstd::ByteArrayWrapper CryptoKeyAES::ExportPublicKey() const { return {}; }

size_t CryptoKeyAES::GetKeySize() const { return m_key.GetLength(); }

}  // namespace flencrypt
