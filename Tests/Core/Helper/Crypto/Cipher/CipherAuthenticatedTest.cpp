#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "CipherTestSupport.h"
#include "Core/Helper/Crypto/Cipher/CipherAESCCM.h"
#include "Core/Helper/Crypto/Cipher/CipherAESEAX.h"
#include "Core/Helper/Crypto/Cipher/CipherAESGCM.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyChacha20Poly1305.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CipherSymmetricAuthenticatedBase;
using flencrypt::CryptoError;
using fltest::ExpectCryptoError;
using fltest::FromHex;
using fltest::FromText;
using fltest::ToHex;

struct Mode {
    std::string name;
    size_t nonceSize;
    size_t tagSize;
    std::string lengthField;
    std::function<std::shared_ptr<CipherSymmetricAuthenticatedBase>(std::shared_ptr<flencrypt::ICryptoKey>)>
        make;
};

void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

const Mode kModes[] = {
    {"CipherAESCCM", 13, 16, "0d000000",
     [](auto key) { return std::make_shared<flencrypt::CipherAESCCM>(std::move(key)); }},
    {"CipherAESEAX", 16, 0, "10000000",
     [](auto key) { return std::make_shared<flencrypt::CipherAESEAX>(std::move(key)); }},
    {"CipherAESGCM", 12, 16, "0c000000",
     [](auto key) { return std::make_shared<flencrypt::CipherAESGCM>(std::move(key)); }},
};

class CipherAuthenticatedTest : public fltest::CoreRuntime, public ::testing::WithParamInterface<Mode> {
protected:
    const Mode& mode() const { return GetParam(); }
    std::string TooShort() const {
        return mode().name + ": Invalid Ciphertext, error: \"Ciphertext too short\"";
    }

    flencrypt::RandomSource m_random;
    std::shared_ptr<flencrypt::ICryptoKey> m_key =
        fltest::MakeAESKey(flencrypt::RandomSource::GenerateBytes(32));
    std::shared_ptr<CipherSymmetricAuthenticatedBase> m_cipher = mode().make(m_key);
};

TEST_P(CipherAuthenticatedTest, DescribesItself) {
    EXPECT_EQ(m_cipher->GetCipherName(), mode().name);
    EXPECT_EQ(m_cipher->GetNonceSize(), mode().nonceSize);
    EXPECT_EQ(m_cipher->GetTagSize(), mode().tagSize);
}

TEST_P(CipherAuthenticatedTest, LayoutIsNonceLengthNonceCiphertextAndFullTag) {
    const flstd::ByteArrayWrapper plain = FromText("0123456789");
    const flstd::ByteArrayWrapper encrypted = m_cipher->Encrypt(plain, m_random);
    ASSERT_EQ(encrypted.GetLength(), 4 + mode().nonceSize + 10 + 16);
    EXPECT_EQ(ToHex(encrypted).substr(0, 8), mode().lengthField);
    EXPECT_EQ(m_cipher->Decrypt(encrypted, m_random), plain);

    // The part after the nonce is EncryptSimple's output under that nonce.
    const flstd::ByteArrayWrapper nonce(encrypted.GetData() + 4, mode().nonceSize);
    const flstd::ByteArrayWrapper rest(encrypted.GetData() + 4 + mode().nonceSize, 26);
    EXPECT_EQ(m_cipher->EncryptSimple(plain, nonce), rest);
    EXPECT_EQ(m_cipher->DecryptSimple(rest, nonce), plain);
}

TEST_P(CipherAuthenticatedTest, EmptyPlaintextCarriesOnlyTheTag) {
    const flstd::ByteArrayWrapper encrypted = m_cipher->Encrypt(flstd::ByteArrayWrapper(), m_random);
    EXPECT_EQ(encrypted.GetLength(), 4 + mode().nonceSize + 16);
    EXPECT_TRUE(m_cipher->Decrypt(encrypted, m_random).IsEmpty());
    EXPECT_TRUE(m_cipher->Decrypt(flstd::ByteArrayWrapper(), m_random).IsEmpty());
}

TEST_P(CipherAuthenticatedTest, AnyChangedByteAfterTheLengthFieldFailsVerification) {
    const flstd::ByteArrayWrapper encrypted = m_cipher->Encrypt(FromText("0123456789"), m_random);
    for (uint64_t i = 4; i < encrypted.GetLength(); ++i) {
        SCOPED_TRACE(i);
        flstd::ByteArrayWrapper changed = encrypted.DeepCopy();
        changed.GetData()[i] ^= 0x01;
        try {
            m_cipher->Decrypt(changed, m_random);
            ADD_FAILURE() << "no exception";
        } catch (const flencrypt::CryptoException& e) {
            EXPECT_EQ(e.GetErrorCode(), CryptoError::VerificationError);
            EXPECT_EQ(std::string(e.what()).rfind(mode().name + ": Verification Failed!, error: \"", 0), 0u)
                << e.what();
        }
    }
    // A cut-off tag fails the same way.
    const flstd::ByteArrayWrapper cut(encrypted.GetData(), encrypted.GetLength() - 1);
    try {
        m_cipher->Decrypt(cut, m_random);
        ADD_FAILURE() << "no exception";
    } catch (const flencrypt::CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::VerificationError) << e.what();
    }
}

TEST_P(CipherAuthenticatedTest, ShortOrInconsistentInputIsTooShort) {
    ExpectCryptoError([&] { m_cipher->Decrypt(FromHex("0c0000"), m_random); }, TooShort(),
                      CryptoError::InvalidCipherText);
    // A nonce length larger than what follows the length field.
    ExpectCryptoError([&] { m_cipher->Decrypt(FromHex("05000000aabbccdd"), m_random); }, TooShort(),
                      CryptoError::InvalidCipherText);
    ExpectCryptoError([&] { m_cipher->Decrypt(FromHex("ffffffff00"), m_random); }, TooShort(),
                      CryptoError::InvalidCipherText);
}

TEST_P(CipherAuthenticatedTest, ANonceLengthTheModeRefusesIsALibraryError) {
    // 20 nonce bytes: more than CCM accepts; GCM and EAX take any non-empty nonce, so use 0 for them.
    const std::string lengthField = mode().name == "CipherAESCCM" ? "14000000" : "00000000";
    const std::string nonce = mode().name == "CipherAESCCM" ? std::string(40, '1') : std::string();
    const flstd::ByteArrayWrapper input = FromHex(lengthField + nonce + std::string(64, '2'));
    try {
        m_cipher->Decrypt(input, m_random);
        FAIL() << "no exception";
    } catch (const flencrypt::CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InternalError) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind(mode().name + ": Error Decrypting ciphertext, error: \"", 0),
                  0u)
            << e.what();
    }
}

TEST_P(CipherAuthenticatedTest, AnotherKeyFailsVerification) {
    const flstd::ByteArrayWrapper encrypted = m_cipher->Encrypt(FromText("secret"), m_random);
    const auto other = mode().make(fltest::MakeAESKey(flencrypt::RandomSource::GenerateBytes(32)));
    ExpectCryptoError([&] { other->Decrypt(encrypted, m_random); },
                      mode().name +
                          ": Verification Failed!, error: \"HashVerificationFilter: message hash or MAC not "
                          "valid\"",
                      CryptoError::VerificationError);
}

TEST_P(CipherAuthenticatedTest, StreamingMatchesEncryptOrIsRefusedForCcm) {
    if (mode().name == "CipherAESCCM") {
        EXPECT_THROW(
            {
                try {
                    m_cipher->EncryptPut(m_random);
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "Not supported");
                    throw;
                }
            },
            std::runtime_error);
        EXPECT_THROW(
            {
                try {
                    m_cipher->DecryptPut(flencrypt::RandomSource::GenerateNonce(13));
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "Not supported");
                    throw;
                }
            },
            std::runtime_error);
        return;
    }
    const flstd::ByteArrayWrapper plain = flencrypt::RandomSource::GenerateBytes(1000);
    const flstd::ByteArrayWrapper first(plain.GetData(), 1);
    const flstd::ByteArrayWrapper second(plain.GetData() + 1, 600);
    const flstd::ByteArrayWrapper third(plain.GetData() + 601, 399);

    // The same nonce (from equal counting sources) gives byte-for-byte the output of Encrypt.
    fltest::CountingRandomSource streamRandom(7);
    fltest::CountingRandomSource blockRandom(7);
    const auto encryptor = m_cipher->EncryptPut(streamRandom);
    // Operands of + are evaluated in no set order: take the pieces one statement at a time.
    flstd::ByteArrayWrapper streamed = encryptor->Put(first);
    streamed = streamed + encryptor->Put(second);
    streamed = streamed + encryptor->Put(third);
    streamed = streamed + encryptor->Finish();
    const flstd::ByteArrayWrapper encrypted = m_cipher->Encrypt(plain, blockRandom);
    EXPECT_EQ(streamed, encrypted);

    const size_t prefix = 4 + mode().nonceSize;
    const flstd::ByteArrayWrapper nonce(encrypted.GetData() + 4, mode().nonceSize);
    const flstd::ByteArrayWrapper body(encrypted.GetData() + prefix, encrypted.GetLength() - prefix);
    const auto decryptor = m_cipher->DecryptPut(nonce);
    const flstd::ByteArrayWrapper head(body.GetData(), 500);
    const flstd::ByteArrayWrapper tail(body.GetData() + 500, body.GetLength() - 500);
    flstd::ByteArrayWrapper decrypted = decryptor->Put(head);
    decrypted = decrypted + decryptor->Put(tail);
    decrypted = decrypted + decryptor->Finish();
    EXPECT_EQ(decrypted, plain);

    // A changed byte is caught when the stream is finished.
    flstd::ByteArrayWrapper changed = body.DeepCopy();
    changed.GetData()[10] ^= 0x80;
    const auto checking = m_cipher->DecryptPut(nonce);
    checking->Put(changed);
    try {
        checking->Finish();
        FAIL() << "no exception";
    } catch (const flencrypt::CryptoException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("CryptoStream::Finish(): Error: \"", 0), 0u) << e.what();
    }
}

TEST_P(CipherAuthenticatedTest, RefusesKeysThatAreNotAES) {
    ExpectCryptoError([&] { mode().make(flencrypt::CryptoKeyMAC::FromKeyBytes(FromHex("00112233"))); },
                      "CipherSymmetricAuthenticatedBase: Non symmetric key in symmetrtic cipher",
                      CryptoError::InternalError);
    ExpectCryptoError([&] { mode().make(fltest::SharedRSAKey()); },
                      "CipherSymmetricAuthenticatedBase: Non symmetric key in symmetrtic cipher",
                      CryptoError::InternalError);
    ExpectCryptoError([&] { mode().make(nullptr); },
                      "CipherSymmetricAuthenticatedBase: Non symmetric key in symmetrtic cipher",
                      CryptoError::InternalError);
    const auto chacha = std::make_shared<flencrypt::CryptoKeyChacha20Poly1305>(
        fltest::PackKey(9, flstd::ByteArrayWrapper(32)));
    ExpectCryptoError([&] { mode().make(chacha); }, "CipherAESAuthenticatedBase: Non AES key in AES crypto",
                      CryptoError::InternalError);
}

INSTANTIATE_TEST_SUITE_P(Modes, CipherAuthenticatedTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return info.param.name; });

// Known answers, computed independently: "0123456789" under key 40 41 ... 4f with nonce 00 01 ...
class CipherAuthenticatedKnownAnswerTest : public fltest::CoreRuntime {
protected:
    std::shared_ptr<flencrypt::ICryptoKey> m_key =
        fltest::MakeAESKey(FromHex("404142434445464748494a4b4c4d4e4f"));
};

TEST_F(CipherAuthenticatedKnownAnswerTest, CcmAndGcmMatchStandardImplementations) {
    fltest::CountingRandomSource random;
    EXPECT_EQ(ToHex(flencrypt::CipherAESCCM(m_key).Encrypt(FromText("0123456789"), random)),
              "0d000000000102030405060708090a0b0c09bbe8c4703c378e0a15a35f94383b8cf865451589994d93f45d");
    fltest::CountingRandomSource random2;
    EXPECT_EQ(ToHex(flencrypt::CipherAESGCM(m_key).Encrypt(FromText("0123456789"), random2)),
              "0c000000000102030405060708090a0b41c5b470f569a451311f408f94cbba301f5bf52830e5596c8c03");
}

TEST_F(CipherAuthenticatedKnownAnswerTest, GcmMatchesThePublishedTestCase) {
    // Test case 2 of the published GCM test vectors: zero key, zero 96-bit IV, one zero block.
    flencrypt::CipherAESGCM cipher(fltest::MakeAESKey(flstd::ByteArrayWrapper(16)));
    EXPECT_EQ(ToHex(cipher.EncryptSimple(flstd::ByteArrayWrapper(16), flstd::ByteArrayWrapper(12))),
              "0388dace60b6a392f328c2b971b2fe78ab6e47d42cec13bdf53a67b21257bddf");
}

TEST_F(CipherAuthenticatedKnownAnswerTest, CcmDeclaredLengthNeedsAWholeTag) {
    flencrypt::CipherAESCCM cipher(m_key);
    flencrypt::RandomSource random;
    const std::string nonce = "000102030405060708090a0b0c";
    // 15 bytes after the nonce cannot hold the tag.
    ExpectCryptoError([&] { cipher.Decrypt(FromHex("0d000000" + nonce + std::string(30, 'a')), random); },
                      "CipherAESCCM: Invalid Ciphertext, error: \"Ciphertext too short\"",
                      CryptoError::InvalidCipherText);
    ExpectCryptoError([&] { cipher.DecryptSimple(FromHex(std::string(30, 'a')), FromHex(nonce)); },
                      "CipherAESCCM: Invalid Ciphertext, error: \"Ciphertext too short\"",
                      CryptoError::InvalidCipherText);
    // Exactly a tag is an empty message whose tag is checked.
    ExpectCryptoError(
        [&] { cipher.Decrypt(FromHex("0d000000" + nonce + std::string(32, 'a')), random); },
        "CipherAESCCM: Verification Failed!, error: \"HashVerificationFilter: message hash or MAC not "
        "valid\"",
        CryptoError::VerificationError);
}

TEST_F(CipherAuthenticatedKnownAnswerTest, CcmRefusesMessagesLongerThanItsNonceAllows) {
    flencrypt::CipherAESCCM cipher(m_key);
    flencrypt::RandomSource random;
    const flstd::ByteArrayWrapper largest(65535);
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(largest, random), random), largest);
    try {
        cipher.Encrypt(flstd::ByteArrayWrapper(65536), random);
        FAIL() << "no exception";
    } catch (const flencrypt::CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InternalError);
        EXPECT_EQ(std::string(e.what()).rfind("CipherAESCCM: Error Encrypting plaintext, error: \"", 0), 0u)
            << e.what();
    }
}

TEST_F(CipherAuthenticatedKnownAnswerTest, EncryptSimpleWithANonceTheModeRefusesFails) {
    flencrypt::CipherAESCCM cipher(m_key);
    try {
        cipher.EncryptSimple(FromText("x"), flstd::ByteArrayWrapper(16));
        FAIL() << "no exception";
    } catch (const flencrypt::CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InternalError);
        EXPECT_EQ(std::string(e.what()).rfind("CipherAESCCM: Error Encrypting plaintext, error: \"", 0), 0u)
            << e.what();
    }
}

}  // namespace
