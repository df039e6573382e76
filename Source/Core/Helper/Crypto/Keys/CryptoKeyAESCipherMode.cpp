#include "Core/Helper/Crypto/Keys/CryptoKeyAESCipherMode.h"

#include <string>

#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace flencrypt {
namespace {

// Not one of the category's named values; callers compare against the number.
constexpr auto kInvalidCipherModeCode = static_cast<CryptoError>(17);

}  // namespace

CryptoKeyAESCipherMode::CryptoKeyAESCipherMode(const flstd::ByteArrayWrapper& storedData)
    : CryptoKeyAES(KeyType::AESCipherMode, false) {
    const size_t offset = StoredDataKey::GetKeyType(*this, storedData);
    const uint8_t* data = storedData.GetData() + offset;
    const size_t dataLength = storedData.GetLength() - offset;
    if (dataLength < kSubHeaderSize) {
        throw CryptoException("CryptoKeyAESCipherMode: invalid key (no sub-header)", CryptoError::InvalidKey);
    }
    m_subHeaderSize = static_cast<uint16_t>(data[0] | (data[1] << 8));
    m_cipherMode = static_cast<uint16_t>(data[2] | (data[3] << 8));
    if (!IsValidCipherMode(m_cipherMode)) {
        throw CryptoException(
            "CryptoKeyAESCipherMode: Invalid ciphermode provided with value: " + std::to_string(m_cipherMode),
            kInvalidCipherModeCode);
    }
    // The key bytes always follow the 4-byte sub-header, whatever its size field says.
    const size_t length = dataLength - kSubHeaderSize;
    if (!IsValidAESKeyLength(length)) {
        throw CryptoException(
            "CryptoKeyAESCipherMode: Invalid Keylength for AES Key: " + std::to_string(length),
            CryptoError::InvalidKey);
    }
    SetKeyData(flhelper::MakeWipedByteArray(data + kSubHeaderSize, length));
}

CryptoKeyAESCipherMode::~CryptoKeyAESCipherMode() = default;

flstd::ByteArrayWrapper CryptoKeyAESCipherMode::ExportKey() const {
    const uint8_t subHeader[kSubHeaderSize] = {static_cast<uint8_t>(kSubHeaderSize), 0,
                                               static_cast<uint8_t>(m_cipherMode),
                                               static_cast<uint8_t>(m_cipherMode >> 8)};
    const flstd::ByteArrayWrapper& key = GetKeyData();
    return StoredDataKey::PackKey(*this, IsDecryptionKey(),
                                  {{subHeader, kSubHeaderSize}, {key.GetData(), key.GetLength()}});
}

}  // namespace flencrypt
