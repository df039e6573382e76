#pragma once

#include <cstdint>

#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"

namespace flencrypt {

// An AES key that carries the block-cipher mode it is to be used with (type 8). Key data: u16 sub-header
// size (written as 4), u16 cipher mode, then the 16, 24 or 32 key bytes. The mode is one of 1, 2, 4, 8;
// what they mean is decided where ciphers are made.
class CryptoKeyAESCipherMode : public CryptoKeyAES {
public:
    static constexpr uint16_t kSubHeaderSize = 4;

    // From a packed key (type 8; flags from its header); the key bytes are copied. Throws CryptoException:
    // "CryptoKeyAESCipherMode: Invalid ciphermode provided with value: <m>" (code 17) for a mode other
    // than 1, 2, 4, 8 (checked first), "CryptoKeyAESCipherMode: Invalid Keylength for AES Key: <n>"
    // (InvalidKey), and InvalidKey for a bad header or a data part too short for the sub-header.
    explicit CryptoKeyAESCipherMode(const flstd::ByteArrayWrapper& storedData);
    ~CryptoKeyAESCipherMode() override;

    // Header + sub-header + key bytes.
    flstd::ByteArrayWrapper ExportKey() const override;

    uint16_t GetCipherMode() const noexcept { return m_cipherMode; }
    // As read from the packed key (the key bytes always start 4 bytes after the header).
    uint16_t GetSubHeaderSize() const noexcept { return m_subHeaderSize; }

    static bool IsValidCipherMode(uint16_t mode) { return mode == 1 || mode == 2 || mode == 4 || mode == 8; }

private:
    uint16_t m_subHeaderSize = kSubHeaderSize;
    uint16_t m_cipherMode = 0;
};

}  // namespace flencrypt
