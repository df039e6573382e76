#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "Core/Helper/Crypto/Keys/KeyType.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

class CryptoKey;
class ICryptoKey;

// The packed key: an 8-byte little-endian header, then the key data.
//   offset 0 u16 header size (written as 8; the key data begins there)
//   offset 2 u16 data length (bytes after the header)
//   offset 4 u16 flags: bit 0 wrapping key, bit 1 decryption key (secret or private part present)
//   offset 6 u16 key type
class StoredDataKey {
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr uint16_t kFlagWrappingKey = 0x1;
    static constexpr uint16_t kFlagDecryptionKey = 0x2;
    static constexpr size_t kMaxDataLength = 0xFFFF;

    // Checks the header of `packedKey` against the key being built, copies the two flags into it and
    // returns the header size (the offset of the key data). Throws CryptoException (InvalidKey):
    // "StoredDataKey::GetKeyType: invalid key (no header)" below 8 bytes, "... invalid key (header
    // missmatch)" when the length is not header size + data length, "... invalid keytype" when the type
    // differs from the key's.
    static size_t GetKeyType(CryptoKey& key, const flstd::ByteArrayWrapper& packedKey);

    // The type field of a packed key; "StoredDataKey::GetKeyType: invalid key (no header)" (InvalidKey)
    // below 8 bytes. Nothing else is checked.
    static KeyType ReadKeyType(const flstd::ByteArrayWrapper& packedKey);

    // Header (type and wrapping flag of `key`, the decryption flag as given) followed by the parts in
    // order, in a buffer that is wiped on release (the parts are secret key bytes). Throws CryptoException
    // "Key too large" (InvalidSize) when the data exceeds 65,535 bytes.
    static flstd::ByteArrayWrapper PackKey(const ICryptoKey& key, bool decryptionKey,
                                           std::initializer_list<std::span<const uint8_t>> parts);
};

}  // namespace flencrypt
