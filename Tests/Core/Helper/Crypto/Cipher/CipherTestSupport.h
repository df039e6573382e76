#pragma once

#include <cryptopp/cryptlib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace fltest {

// A random source whose generators hand out 00 01 02 ... (continuing across generators of the same
// source), so ciphertexts can be compared with values computed elsewhere.
class CountingRandomSource : public flencrypt::IRandomSource {
public:
    explicit CountingRandomSource(uint8_t first = 0) : m_next(std::make_shared<uint8_t>(first)) {}
    std::unique_ptr<CryptoPP::RandomNumberGenerator> CreateGenerator() const override;

private:
    std::shared_ptr<uint8_t> m_next;
};

flstd::ByteArrayWrapper FromHex(const std::string& hex);
std::string ToHex(const flstd::ByteArrayWrapper& bytes);
flstd::ByteArrayWrapper FromText(const std::string& text);
std::string ToText(const flstd::ByteArrayWrapper& bytes);

// An AES key (type 2) with the given raw bytes (16, 24 or 32), built from its packed form.
std::shared_ptr<flencrypt::CryptoKeyAES> MakeAESKey(const flstd::ByteArrayWrapper& keyBytes);
// A packed key: the 8-byte header (flags: decryption key) and the data.
flstd::ByteArrayWrapper PackKey(uint16_t type, const flstd::ByteArrayWrapper& data);

// One 2048-bit RSA key pair for the whole test program (generation is slow under the sanitizers).
std::shared_ptr<flencrypt::CryptoKeyRSA> SharedRSAKey();

// Runs `operation` and expects a flencrypt::CryptoException with exactly `message` and `code`.
template <class Operation>
void ExpectCryptoError(Operation&& operation, const std::string& message, flencrypt::CryptoError code) {
    try {
        operation();
        ADD_FAILURE() << "no exception; expected \"" << message << "\"";
    } catch (const flencrypt::CryptoException& e) {
        EXPECT_EQ(std::string(e.what()), message);
        EXPECT_EQ(static_cast<int>(e.GetErrorCode()), static_cast<int>(code)) << e.what();
    }
}

}  // namespace fltest
