#pragma once

// The ciphers of the cipher target with their fixed keys, shared with the seed writer so that the kept
// ciphertexts decrypt: AES-256 under the key bytes 00..1f in every mode, the password cipher under a fixed
// password, and RSA-OAEP under a 1024-bit pair generated from a seeded source.

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Crypto/Cipher/BlockCipherMode.h"
#include "Core/Helper/Crypto/Cipher/CreateCipher.h"
#include "Core/Helper/Crypto/Cipher/ICipher.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyPassword.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "DeterministicRandom.h"

namespace flfuzz {

enum CipherIndex { kCbc, kCcm, kEax, kGcm, kPassword, kRsa, kCipherCount };

struct FixedCiphers {
    std::shared_ptr<flencrypt::ICipher> ciphers[kCipherCount];
    FixedCiphers() {
        const std::vector<uint8_t> keyBytes = {
            0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
            0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f};
        const auto aes = std::make_shared<flencrypt::CryptoKeyAES>(
            false, flstd::ByteArrayWrapper(keyBytes.data(), keyBytes.size()));
        ciphers[kCbc] = flencrypt::CreateCipher(aes, flencrypt::BlockCipherMode::CBC);
        ciphers[kCcm] = flencrypt::CreateCipher(aes, flencrypt::BlockCipherMode::CCM);
        ciphers[kEax] = flencrypt::CreateCipher(aes, flencrypt::BlockCipherMode::EAX);
        ciphers[kGcm] = flencrypt::CreateCipher(aes, flencrypt::BlockCipherMode::GCM);
        ciphers[kPassword] =
            flencrypt::CreateCipher(std::make_shared<flencrypt::CryptoKeyPassword>(L"fuzzing password"),
                                    flencrypt::BlockCipherMode::CBC);
        // One RSA pair for the whole run; 1024 bits keeps each decryption quick.
        ciphers[kRsa] = flencrypt::CreateCipher(
            std::make_shared<flencrypt::CryptoKeyRSA>(false, flfuzz::DeterministicRandom(7), 1024),
            flencrypt::BlockCipherMode::CBC);
    }
};

inline const FixedCiphers& GetFixedCiphers() {
    static const FixedCiphers ciphers;
    return ciphers;
}

}  // namespace flfuzz
