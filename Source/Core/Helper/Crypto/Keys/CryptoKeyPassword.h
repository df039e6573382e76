#pragma once

#include <cryptopp/secblock.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/Crypto/Keys/CryptoKey.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// A wrapping key made from a password (type 3). It keeps only the SHA-512 digest of the password's UTF-8
// bytes, derives keys from it with PBKDF2-HMAC-SHA-512 and never leaves the process.
class CryptoKeyPassword : public CryptoKey {
public:
    static constexpr size_t kDigestSize = 64;

    // Throws CryptoException (FormatError) when the password holds a value that has no UTF-8 form, so
    // that no two different passwords ever share a key.
    explicit CryptoKeyPassword(const std::wstring& password);
    ~CryptoKeyPassword() override;

    bool IsSymmetric() const override { return false; }
    // Empty: the key never leaves the process.
    flstd::ByteArrayWrapper ExportKey() const override;
    flstd::ByteArrayWrapper ExportPublicKey() const override;
    // 0.
    size_t GetKeySize() const override;

    // PBKDF2-HMAC-SHA-512 over the digest with the salt, purpose byte 0 and the iteration count (0 counts
    // as 1), `length` bytes. Throws CryptoException "StoredDataKeyPassword:: invalid requested keylength"
    // (InvalidCipherText, code 2) for a length of 0 or above 4,294,967,295.
    flstd::ByteArrayWrapper DeriveKey(const flstd::ByteArrayWrapper& salt, uint32_t iterations,
                                      uint64_t length) const;

private:
    CryptoPP::SecByteBlock m_digest;
};

}  // namespace flencrypt
