#include <gtest/gtest.h>

#include <memory>

#include "CipherTestSupport.h"
#include "Core/Helper/Crypto/Cipher/CipherAESCBC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAESCipherMode.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyPassword.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CipherAESCBC;
using flencrypt::CryptoError;
using fltest::ExpectCryptoError;
using fltest::FromHex;
using fltest::ToHex;

// The AES-128 key and the first block of the CBC example of NIST SP 800-38A (F.2.1).
const char* const kNistKey = "2b7e151628aed2a6abf7158809cf4f3c";
const char* const kNistPlain = "6bc1bee22e409f96e93d7e117393172a";
const char* const kNistCipher = "7649abac8119b246cee98e9b12e9197d";

class CipherAESCBCTest : public fltest::CoreRuntime {
protected:
    flencrypt::RandomSource m_random;
    CipherAESCBC m_cipher{std::make_shared<flencrypt::CryptoKeyAES>(false, flencrypt::RandomSource())};
};

TEST_F(CipherAESCBCTest, CiphertextIsIvAndPaddedBlocksAndDecryptsBack) {
    struct Case {
        uint64_t plain;
        uint64_t cipher;
    };
    for (const Case c : {Case{16, 48}, Case{15, 32}, Case{0, 0}, Case{1, 32}, Case{31, 48}, Case{33, 64}}) {
        SCOPED_TRACE(c.plain);
        const flstd::ByteArrayWrapper plain = flencrypt::RandomSource::GenerateBytes(c.plain);
        const flstd::ByteArrayWrapper encrypted = m_cipher.Encrypt(plain, m_random);
        EXPECT_EQ(encrypted.GetLength(), c.cipher);
        EXPECT_EQ(m_cipher.Decrypt(encrypted, m_random), plain);
    }
}

TEST_F(CipherAESCBCTest, MatchesTheStandardExampleAndPadsAFullBlock) {
    CipherAESCBC cipher(fltest::MakeAESKey(FromHex(kNistKey)));
    fltest::CountingRandomSource random;  // IV 00 01 ... 0f, as in the example
    const flstd::ByteArrayWrapper encrypted = cipher.Encrypt(FromHex(kNistPlain), random);
    ASSERT_EQ(encrypted.GetLength(), 48u);
    EXPECT_EQ(ToHex(encrypted).substr(0, 64), std::string("000102030405060708090a0b0c0d0e0f") + kNistCipher);
    EXPECT_EQ(ToHex(cipher.Decrypt(encrypted, random)), kNistPlain);
}

TEST_F(CipherAESCBCTest, EveryKeyLengthRoundTrips) {
    for (const uint64_t length : {16u, 24u, 32u}) {
        SCOPED_TRACE(length);
        CipherAESCBC cipher(fltest::MakeAESKey(flencrypt::RandomSource::GenerateBytes(length)));
        const flstd::ByteArrayWrapper plain = fltest::FromText("stored settings value");
        EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(plain, m_random), m_random), plain);
    }
}

TEST_F(CipherAESCBCTest, TwoEncryptionsOfOnePlaintextDiffer) {
    const flstd::ByteArrayWrapper plain = fltest::FromText("same text");
    EXPECT_NE(m_cipher.Encrypt(plain, m_random), m_cipher.Encrypt(plain, m_random));
}

TEST_F(CipherAESCBCTest, MalformedCiphertextsFailWithInvalidCipherText) {
    EXPECT_TRUE(m_cipher.Decrypt(flstd::ByteArrayWrapper(), m_random).IsEmpty());
    ExpectCryptoError([&] { m_cipher.Decrypt(flstd::ByteArrayWrapper(31), m_random); },
                      "StoredDataCipherAES: Invalid Ciphertext, ciphertext too short",
                      CryptoError::InvalidCipherText);
    ExpectCryptoError([&] { m_cipher.Decrypt(flstd::ByteArrayWrapper(40), m_random); },
                      "StoredDataCipherAES: Invalid Ciphertext length, not multiple of blocksize : 40",
                      CryptoError::InvalidCipherText);
}

TEST_F(CipherAESCBCTest, BadPaddingFailsWithTheLibraryMessage) {
    CipherAESCBC cipher(fltest::MakeAESKey(FromHex(kNistKey)));
    // The example block decrypts to a last byte of 0x2a, which is no PKCS#7 padding.
    const flstd::ByteArrayWrapper noPadding =
        FromHex(std::string("000102030405060708090a0b0c0d0e0f") + kNistCipher);
    try {
        cipher.DecryptWithKey(noPadding, FromHex(kNistKey));
        FAIL() << "no exception";
    } catch (const flencrypt::CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InvalidCipherText);
        EXPECT_EQ(std::string(e.what()).rfind("StoredDataCipherAES: Invalid Ciphertext, error: \"", 0), 0u)
            << e.what();
    }
}

TEST_F(CipherAESCBCTest, TupleFormsRoundTrip) {
    const flstd::ByteArrayTuple plain = fltest::FromText("tuple form").ToByteArrayTuple();
    const flstd::ByteArrayTuple encrypted = m_cipher.EncryptBuffer(plain, m_random);
    EXPECT_EQ(encrypted.first, 32u);
    const flstd::ByteArrayTuple decrypted = m_cipher.DecryptBuffer(encrypted, m_random);
    EXPECT_EQ(fltest::ToText(flstd::ByteArrayWrapper::FromByteArrayTuple(decrypted)), "tuple form");
}

TEST_F(CipherAESCBCTest, AcceptsCipherModeKeysAndRefusesOthers) {
    // Type 8: sub-header 04 00, mode 01 00, then 16 key bytes.
    const auto modeKey = std::make_shared<flencrypt::CryptoKeyAESCipherMode>(
        fltest::PackKey(8, FromHex("04000100") + FromHex(kNistKey)));
    CipherAESCBC modeCipher(modeKey);
    const flstd::ByteArrayWrapper plain = fltest::FromText("x");
    EXPECT_EQ(modeCipher.Decrypt(modeCipher.Encrypt(plain, m_random), m_random), plain);

    const std::shared_ptr<flencrypt::ICryptoKey> others[] = {
        std::make_shared<flencrypt::CryptoKeyPassword>(L"pw"),
        fltest::SharedRSAKey(),
        flencrypt::CryptoKeyMAC::FromKeyBytes(FromHex(kNistKey)),
        nullptr,
    };
    for (const auto& key : others) {
        ExpectCryptoError([&] { CipherAESCBC cipher(key); }, "StoredDataCipherAES: Non AES key in AES crypto",
                          CryptoError::InternalError);
    }
}

}  // namespace
