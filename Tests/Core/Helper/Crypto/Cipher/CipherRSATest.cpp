#include <gtest/gtest.h>

#include <memory>

#include "CipherTestSupport.h"
#include "Core/Helper/Crypto/Cipher/CipherRSA.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CipherRSA;
using flencrypt::CryptoError;
using fltest::ExpectCryptoError;

class CipherRSATest : public fltest::CoreRuntime {
protected:
    flencrypt::RandomSource m_random;
    CipherRSA m_cipher{fltest::SharedRSAKey()};
};

TEST_F(CipherRSATest, PlaintextIsCutIntoOaepBlocks) {
    EXPECT_EQ(m_cipher.GetMaxPlaintextLength(), 256u - 42u);
    EXPECT_EQ(m_cipher.GetCiphertextLength(), 256u);
    struct Case {
        uint64_t plain;
        uint64_t cipher;
    };
    for (const Case c : {Case{500, 768}, Case{214, 256}, Case{215, 512}, Case{1, 256}, Case{0, 0}}) {
        SCOPED_TRACE(c.plain);
        const flstd::ByteArrayWrapper plain = flencrypt::RandomSource::GenerateBytes(c.plain);
        const flstd::ByteArrayWrapper encrypted = m_cipher.Encrypt(plain, m_random);
        EXPECT_EQ(encrypted.GetLength(), c.cipher);
        EXPECT_EQ(m_cipher.Decrypt(encrypted, m_random), plain);
    }
}

TEST_F(CipherRSATest, EncryptionIsRandomised) {
    const flstd::ByteArrayWrapper plain = fltest::FromText("same");
    EXPECT_NE(m_cipher.Encrypt(plain, m_random), m_cipher.Encrypt(plain, m_random));
}

TEST_F(CipherRSATest, PublicKeyEncryptsButCannotDecrypt) {
    const auto publicKey =
        std::make_shared<flencrypt::CryptoKeyRSA>(fltest::SharedRSAKey()->ExportPublicKey());
    CipherRSA publicCipher(publicKey);
    const flstd::ByteArrayWrapper plain = fltest::FromText("to the key holder");
    const flstd::ByteArrayWrapper encrypted = publicCipher.Encrypt(plain, m_random);
    EXPECT_EQ(m_cipher.Decrypt(encrypted, m_random), plain);
    ExpectCryptoError([&] { publicCipher.Decrypt(encrypted, m_random); },
                      "StoredDataCipherRSA: key is not decryption key!", CryptoError::InvalidKey);
    // The key is checked before the input.
    ExpectCryptoError([&] { publicCipher.Decrypt(flstd::ByteArrayWrapper(), m_random); },
                      "StoredDataCipherRSA: key is not decryption key!", CryptoError::InvalidKey);
}

TEST_F(CipherRSATest, DamagedCiphertextsFailAsInvalidCiphertext) {
    const flstd::ByteArrayWrapper encrypted =
        m_cipher.Encrypt(flencrypt::RandomSource::GenerateBytes(300), m_random);
    flstd::ByteArrayWrapper changed = encrypted.DeepCopy();
    changed.GetData()[300] ^= 0x01;  // inside the second block
    const flstd::ByteArrayWrapper cut(encrypted.GetData(), encrypted.GetLength() - 1);
    const flstd::ByteArrayWrapper allOnes = [] {
        flstd::ByteArrayWrapper bytes(256);
        std::fill(bytes.GetData(), bytes.GetData() + 256, 0xFF);  // larger than the modulus
        return bytes;
    }();
    for (const auto& input : {changed, cut, allOnes}) {
        try {
            m_cipher.Decrypt(input, m_random);
            ADD_FAILURE() << "no exception for " << input.GetLength() << " bytes";
        } catch (const flencrypt::CryptoException& e) {
            EXPECT_EQ(e.GetErrorCode(), CryptoError::InvalidCipherText);
            EXPECT_EQ(std::string(e.what()).rfind("StoredDataCipherRSA: Invalid Ciphertext, error: \"", 0),
                      0u)
                << e.what();
        }
    }
}

TEST_F(CipherRSATest, RefusesOtherKeys) {
    ExpectCryptoError(
        [] { CipherRSA cipher(fltest::MakeAESKey(flencrypt::RandomSource::GenerateBytes(16))); },
        "StoredDataCipherRSA: Non RSA key in RSA crypto", CryptoError::InternalError);
    ExpectCryptoError([] { CipherRSA cipher(nullptr); }, "StoredDataCipherRSA: Non RSA key in RSA crypto",
                      CryptoError::InternalError);
}

}  // namespace
