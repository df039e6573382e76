#include <gtest/gtest.h>

#include <memory>

#include "CipherTestSupport.h"
#include "Core/Helper/Crypto/Cipher/CipherPassword.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyPassword.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CipherPassword;
using flencrypt::CryptoError;
using fltest::ExpectCryptoError;
using fltest::FromHex;
using fltest::FromText;
using fltest::ToHex;

// "Ferrolink stored data" under the password "correct horse" with salt 00..0f and IV 10..1f, computed
// independently: AES-128-CBC/PKCS#7 under PBKDF2-HMAC-SHA-512(SHA-512(password), salt, 2048, 16).
const char* const kExpected =
    "0800000810001000"
    "000102030405060708090a0b0c0d0e0f"
    "101112131415161718191a1b1c1d1e1f"
    "acd3e76c2a5eb6964cfbd5193a0d76af0fe6ac3fc860854b6d6c90e2879cdcf0";

class CipherPasswordTest : public fltest::CoreRuntime {
protected:
    flencrypt::RandomSource m_random;
    std::shared_ptr<flencrypt::CryptoKeyPassword> m_key =
        std::make_shared<flencrypt::CryptoKeyPassword>(L"correct horse");
    CipherPassword m_cipher{m_key};
};

TEST_F(CipherPasswordTest, WritesHeaderSaltAndCbcCiphertextUnderTheDerivedKey) {
    fltest::CountingRandomSource random;
    const flstd::ByteArrayWrapper encrypted = m_cipher.Encrypt(FromText("Ferrolink stored data"), random);
    EXPECT_EQ(ToHex(encrypted), kExpected);
    EXPECT_EQ(fltest::ToText(m_cipher.Decrypt(encrypted, m_random)), "Ferrolink stored data");
}

TEST_F(CipherPasswordTest, RoundTripsAndBeginsWithTheFixedHeader) {
    const flstd::ByteArrayWrapper plain = flencrypt::RandomSource::GenerateBytes(100);
    const flstd::ByteArrayWrapper encrypted = m_cipher.Encrypt(plain, m_random);
    ASSERT_EQ(encrypted.GetLength(), 24u + 16u + 112u);
    EXPECT_EQ(ToHex(encrypted).substr(0, 16), "0800000810001000");
    EXPECT_EQ(m_cipher.Decrypt(encrypted, m_random), plain);
    // Another object over a key of the same password reads it too.
    CipherPassword other(std::make_shared<flencrypt::CryptoKeyPassword>(L"correct horse"));
    EXPECT_EQ(other.Decrypt(encrypted, m_random), plain);
}

TEST_F(CipherPasswordTest, EmptyPlaintextGivesOnlyHeaderAndSalt) {
    const flstd::ByteArrayWrapper encrypted = m_cipher.Encrypt(flstd::ByteArrayWrapper(), m_random);
    EXPECT_EQ(encrypted.GetLength(), 24u);
    EXPECT_TRUE(m_cipher.Decrypt(encrypted, m_random).IsEmpty());
}

TEST_F(CipherPasswordTest, HonoursStoredParameters) {
    // Header size 8, 1000 iterations, a 32-byte key and an 8-byte salt.
    const flstd::ByteArrayWrapper salt = FromHex("a1a2a3a4a5a6a7a8");
    const flstd::ByteArrayWrapper key = m_key->DeriveKey(salt, 1000, 32);
    const flstd::ByteArrayWrapper body = m_cipher.EncryptWithKey(FromText("older data"), key, m_random);
    const flstd::ByteArrayWrapper stored = FromHex("0800e80320000800") + salt + body;
    EXPECT_EQ(fltest::ToText(m_cipher.Decrypt(stored, m_random)), "older data");
}

TEST_F(CipherPasswordTest, WrongPasswordFailsAsInvalidCiphertext) {
    fltest::CountingRandomSource random;
    const flstd::ByteArrayWrapper encrypted = m_cipher.Encrypt(FromText("Ferrolink stored data"), random);
    CipherPassword wrong(std::make_shared<flencrypt::CryptoKeyPassword>(L"correct horse!"));
    try {
        wrong.Decrypt(encrypted, m_random);
        FAIL() << "no exception";
    } catch (const flencrypt::CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InvalidCipherText) << e.what();
    }
}

TEST_F(CipherPasswordTest, MalformedHeadersFail) {
    ExpectCryptoError([&] { m_cipher.Decrypt(flstd::ByteArrayWrapper(), m_random); },
                      "StoredDataCipherPassword::Decrypt: invalid ciphertext",
                      CryptoError::InvalidCipherText);
    ExpectCryptoError([&] { m_cipher.Decrypt(FromHex("08000008100010"), m_random); },
                      "StoredDataCipherPassword::Decrypt: invalid ciphertext",
                      CryptoError::InvalidCipherText);
    // A header claiming a 255-byte salt in 100 bytes.
    flstd::ByteArrayWrapper claimsLongSalt(100);
    const flstd::ByteArrayWrapper header = FromHex("080000081000ff00");
    std::copy(header.GetData(), header.GetData() + 8, claimsLongSalt.GetData());
    ExpectCryptoError([&] { m_cipher.Decrypt(claimsLongSalt, m_random); },
                      "StoredDataCipherPassword::Decrypt: invalid ciphertext (too small)",
                      CryptoError::InvalidCipherText);
    // The ciphertext after the salt is checked like any AES-CBC ciphertext.
    ExpectCryptoError(
        [&] { m_cipher.Decrypt(FromHex(std::string(kExpected).substr(0, 2 * 24 + 2 * 31)), m_random); },
        "StoredDataCipherAES: Invalid Ciphertext, ciphertext too short", CryptoError::InvalidCipherText);
    // A stored key length that is no AES key length is refused before the derivation: 7,440 bytes at 9,728
    // iterations would take seconds of work for a ciphertext that cannot decrypt anyway.
    flstd::ByteArrayWrapper costlyHeader(8 + 48);
    const flstd::ByteArrayWrapper costly = FromHex("08000026101d0000");
    std::copy(costly.GetData(), costly.GetData() + 8, costlyHeader.GetData());
    ExpectCryptoError([&] { m_cipher.Decrypt(costlyHeader, m_random); },
                      "StoredDataCipherPassword::Decrypt: invalid ciphertext (key length 7440)",
                      CryptoError::InvalidCipherText);
    ExpectCryptoError([&] { m_cipher.Decrypt(FromHex("0800e80311000000"), m_random); },
                      "StoredDataCipherPassword::Decrypt: invalid ciphertext (key length 17)",
                      CryptoError::InvalidCipherText);
    // A stored key length of 0 cannot be derived.
    ExpectCryptoError([&] { m_cipher.Decrypt(FromHex("0800000800000000"), m_random); },
                      "StoredDataKeyPassword:: invalid requested keylength", CryptoError::InvalidCipherText);
}

TEST_F(CipherPasswordTest, RefusesOtherKeys) {
    ExpectCryptoError(
        [] { CipherPassword cipher(fltest::MakeAESKey(flencrypt::RandomSource::GenerateBytes(16))); },
        "StoredDataCipherPassword: Non Password key in Password crypto", CryptoError::InternalError);
    ExpectCryptoError([] { CipherPassword cipher(nullptr); },
                      "StoredDataCipherPassword: Non Password key in Password crypto",
                      CryptoError::InternalError);
}

}  // namespace
