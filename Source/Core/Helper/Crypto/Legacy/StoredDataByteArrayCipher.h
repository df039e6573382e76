#pragma once

#include <cstdint>

#include "Core/Helper/Crypto/Keys/AutoSeededPoolRandomSource.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

// The byte-array ciphers of stored data (settings storage, proxy configuration, string encryption).
// LEGACY FORMATS ONLY: they stay so that data written by earlier versions can be read back.
namespace flhelper {

// AES-CBC with PKCS #7 padding under a 16-, 24- or 32-byte key: the result is a random 16-byte IV (from one
// generator of `ivSource`, by default a freshly seeded pool) followed by the ciphertext,
// 16 + 16 * (n / 16 + 1) bytes for n data bytes. Empty data gives an empty result; a key of another size
// gives an empty result (logged at 300).
flstd::ByteArrayWrapper EncryptByteArrayWithPadding(
    const flstd::ByteArrayWrapper& data, const flstd::ByteArrayWrapper& key,
    const flencrypt::IRandomSource& ivSource = flencrypt::AutoSeededPoolRandomSource());
// Reverses EncryptByteArrayWithPadding. Empty input gives an empty result. Throws flhelper::CEncryptionError
// with "DecryptByteArrayWithPadding: Invalid Ciphertext, ciphertext too short" (below 32 bytes),
// "DecryptByteArrayWithPadding: Invalid Ciphertext length, not multiple of blocksize : <length>" and
// "StoredDataCipherAES: Invalid Ciphertext, error: \"<library message>\"" (wrong key or padding). The
// plaintext comes in a buffer that is wiped on release.
flstd::ByteArrayWrapper DecryptByteArrayWithPadding(const flstd::ByteArrayWrapper& ciphertext,
                                                    const flstd::ByteArrayWrapper& key);

// AES-128-CBC without padding under the stored-data key of the selector and the fixed stored-data IV: the
// data followed by zero bytes up to a multiple of 16. The key is, for a selector other than 0, the
// selector's four bytes (little-endian) followed by the 12-byte key suffix, for selector 0 the 16-byte
// key; key, suffix and IV are installation key material (flencrypt::KeyMaterial). An empty result (logged
// at 300) when the key material is not configured; empty input gives an empty result.
flstd::ByteArrayWrapper EncryptByteArrayWithoutPadding(const uint8_t* bytes, uint32_t length,
                                                       uint32_t keySelector);
// Reverses EncryptByteArrayWithoutPadding; the length is kept, so the zero fill stays. An empty result
// (logged at 300) when the length is not a multiple of 16 or the key material is not configured. The
// plaintext comes in a buffer that is wiped on release.
flstd::ByteArrayWrapper DecryptByteArrayWithoutPadding(const uint8_t* bytes, uint32_t length,
                                                       uint32_t keySelector);

}  // namespace flhelper
