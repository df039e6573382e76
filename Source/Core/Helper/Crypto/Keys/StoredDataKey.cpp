#include "Core/Helper/Crypto/Keys/StoredDataKey.h"

#include <cstring>

#include "Core/Helper/Crypto/Keys/CryptoKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace flencrypt {
namespace {

uint16_t ReadU16(const uint8_t* data) { return static_cast<uint16_t>(data[0] | (data[1] << 8)); }

void WriteU16(uint8_t* data, uint16_t value) {
    data[0] = static_cast<uint8_t>(value);
    data[1] = static_cast<uint8_t>(value >> 8);
}

void RequireHeader(const flstd::ByteArrayWrapper& packedKey) {
    if (packedKey.GetLength() < StoredDataKey::kHeaderSize || packedKey.GetData() == nullptr) {
        throw CryptoException("StoredDataKey::GetKeyType: invalid key (no header)", CryptoError::InvalidKey);
    }
}

}  // namespace

size_t StoredDataKey::GetKeyType(CryptoKey& key, const flstd::ByteArrayWrapper& packedKey) {
    RequireHeader(packedKey);
    const uint8_t* data = packedKey.GetData();
    const uint64_t headerSize = ReadU16(data);
    const uint64_t dataLength = ReadU16(data + 2);
    const uint16_t flags = ReadU16(data + 4);
    const uint16_t type = ReadU16(data + 6);
    if (packedKey.GetLength() != headerSize + dataLength) {
        throw CryptoException("StoredDataKey::GetKeyType: invalid key (header missmatch)",
                              CryptoError::InvalidKey);
    }
    if (static_cast<uint32_t>(type) != static_cast<uint32_t>(key.GetKeyType())) {
        throw CryptoException("StoredDataKey::GetKeyType: invalid keytype", CryptoError::InvalidKey);
    }
    key.SetKeyFlags((flags & kFlagDecryptionKey) != 0, (flags & kFlagWrappingKey) != 0);
    return static_cast<size_t>(headerSize);
}

KeyType StoredDataKey::ReadKeyType(const flstd::ByteArrayWrapper& packedKey) {
    RequireHeader(packedKey);
    return static_cast<KeyType>(ReadU16(packedKey.GetData() + 6));
}

flstd::ByteArrayWrapper StoredDataKey::PackKey(const ICryptoKey& key, bool decryptionKey,
                                               std::initializer_list<std::span<const uint8_t>> parts) {
    uint64_t dataLength = 0;
    for (const auto& part : parts) dataLength += part.size();
    if (dataLength > kMaxDataLength) throw CryptoException("Key too large", CryptoError::InvalidSize);

    flstd::ByteArrayWrapper packed = flhelper::MakeWipedByteArray(kHeaderSize + dataLength);
    uint8_t* out = packed.GetData();
    uint16_t flags = 0;
    if (key.IsWrappingKey()) flags |= kFlagWrappingKey;
    if (decryptionKey) flags |= kFlagDecryptionKey;
    WriteU16(out, static_cast<uint16_t>(kHeaderSize));
    WriteU16(out + 2, static_cast<uint16_t>(dataLength));
    WriteU16(out + 4, flags);
    WriteU16(out + 6, static_cast<uint16_t>(key.GetKeyType()));
    size_t offset = kHeaderSize;
    for (const auto& part : parts) {
        if (!part.empty()) std::memcpy(out + offset, part.data(), part.size());
        offset += part.size();
    }
    return packed;
}

}  // namespace flencrypt
