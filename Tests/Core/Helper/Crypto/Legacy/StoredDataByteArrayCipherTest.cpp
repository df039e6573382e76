#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/CryptoErrors/CEncryptionError.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedRandomSource.h"

namespace {

using flstd::ByteArrayWrapper;
using Bytes = std::vector<uint8_t>;

ByteArrayWrapper Pattern(size_t length, uint8_t seed = 1) {
    ByteArrayWrapper bytes(length);
    for (size_t i = 0; i < length; ++i) bytes.GetData()[i] = static_cast<uint8_t>(seed + i * 11);
    return bytes;
}

std::string Message(const std::function<void()>& call) {
    try {
        call();
    } catch (const flhelper::CEncryptionError& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

using PaddedCipherTest = fltest::CoreRuntime;

TEST_F(PaddedCipherTest, CiphertextIsIvAndPaddedBlocks) {
    for (const size_t keySize : {size_t{16}, size_t{24}, size_t{32}}) {
        const ByteArrayWrapper key = Pattern(keySize, 40);
        for (const auto& [size, expected] :
             std::map<size_t, size_t>{{0, 0}, {1, 32}, {15, 32}, {16, 48}, {33, 64}}) {
            SCOPED_TRACE(std::to_string(keySize) + "/" + std::to_string(size));
            const ByteArrayWrapper data = Pattern(size);
            const ByteArrayWrapper cipher = flhelper::EncryptByteArrayWithPadding(data, key);
            EXPECT_EQ(expected, cipher.GetLength());
            EXPECT_EQ(data, flhelper::DecryptByteArrayWithPadding(cipher, key));
        }
    }
}

TEST_F(PaddedCipherTest, AScriptedIvGivesTheIvFollowedByAesCbcWithPkcs7Padding) {
    Bytes iv(16);
    for (size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<uint8_t>(i);
    const fltest::ScriptedRandomSource ivSource(iv);
    const ByteArrayWrapper key = Pattern(32, 40);
    const ByteArrayWrapper data = Pattern(20);

    std::string cipherText;
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cbc(key.GetData(), key.GetLength(), iv.data());
    CryptoPP::StringSource(
        data.GetData(), data.GetLength(), true,
        new CryptoPP::StreamTransformationFilter(cbc, new CryptoPP::StringSink(cipherText),
                                                 CryptoPP::StreamTransformationFilter::PKCS_PADDING));
    Bytes expected = iv;
    expected.insert(expected.end(), cipherText.begin(), cipherText.end());
    ASSERT_EQ(expected.size(), 48u);

    const ByteArrayWrapper cipher = flhelper::EncryptByteArrayWithPadding(data, key, ivSource);
    EXPECT_EQ(cipher, ByteArrayWrapper(expected.data(), expected.size()));
    EXPECT_EQ(ivSource.BytesDrawn(), 16u);
    EXPECT_EQ(flhelper::DecryptByteArrayWithPadding(cipher, key), data);

    const auto hex = [](const uint8_t* bytes, size_t length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            text += "0123456789abcdef"[bytes[i] >> 4];
            text += "0123456789abcdef"[bytes[i] & 15];
        }
        return text;
    };
    // For the check outside the test program.
    RecordProperty("key", hex(key.GetData(), key.GetLength()));
    RecordProperty("data", hex(data.GetData(), data.GetLength()));
    RecordProperty("output", hex(cipher.GetData(), cipher.GetLength()));
}

TEST_F(PaddedCipherTest, PlaintextIsHandedOutInABufferWipedOnRelease) {
    const ByteArrayWrapper key = Pattern(16, 40);
    const ByteArrayWrapper plain =
        flhelper::DecryptByteArrayWithPadding(flhelper::EncryptByteArrayWithPadding(Pattern(20), key), key);
    EXPECT_EQ(Pattern(20), plain);
    EXPECT_TRUE(flhelper::IsWipedOnRelease(plain));
}

TEST_F(PaddedCipherTest, EveryEncryptionHasItsOwnIv) {
    const ByteArrayWrapper key = Pattern(16, 40);
    const ByteArrayWrapper data = Pattern(20);
    const ByteArrayWrapper first = flhelper::EncryptByteArrayWithPadding(data, key);
    const ByteArrayWrapper second = flhelper::EncryptByteArrayWithPadding(data, key);
    EXPECT_NE(ByteArrayWrapper(first.GetData(), 16), ByteArrayWrapper(second.GetData(), 16));
    EXPECT_NE(first, second);
}

TEST_F(PaddedCipherTest, EncryptionRefusesAnInvalidKey) {
    fltest::LogCapture log;
    EXPECT_TRUE(flhelper::EncryptByteArrayWithPadding(Pattern(20), Pattern(20)).IsEmpty());
    EXPECT_TRUE(flhelper::EncryptByteArrayWithPadding(Pattern(20), ByteArrayWrapper()).IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevelError, L"EncryptByteArrayWithPadding: invalid key length 20"));
}

TEST_F(PaddedCipherTest, MalformedCiphertextThrows) {
    const ByteArrayWrapper key = Pattern(32, 40);
    EXPECT_TRUE(flhelper::DecryptByteArrayWithPadding(ByteArrayWrapper(), key).IsEmpty());
    EXPECT_EQ("DecryptByteArrayWithPadding: Invalid Ciphertext, ciphertext too short",
              Message([&] { flhelper::DecryptByteArrayWithPadding(Pattern(31), key); }));
    EXPECT_EQ("DecryptByteArrayWithPadding: Invalid Ciphertext, ciphertext too short",
              Message([&] { flhelper::DecryptByteArrayWithPadding(Pattern(1), key); }));
    EXPECT_EQ("DecryptByteArrayWithPadding: Invalid Ciphertext length, not multiple of blocksize : 40",
              Message([&] { flhelper::DecryptByteArrayWithPadding(Pattern(40), key); }));

    // A last block whose padding byte is 0 is invalid PKCS #7 padding.
    ByteArrayWrapper bad = Pattern(32);
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher(key.GetData(), 32, bad.GetData());
    uint8_t block[16] = {1, 2, 3, 0};
    block[15] = 0;
    cipher.ProcessData(bad.GetData() + 16, block, 16);
    const std::string padding = Message([&] { flhelper::DecryptByteArrayWithPadding(bad, key); });
    EXPECT_EQ(0u, padding.find("StoredDataCipherAES: Invalid Ciphertext, error: \"")) << padding;
    EXPECT_EQ('"', padding.back());

    const std::string wrongKey =
        Message([&] { flhelper::DecryptByteArrayWithPadding(Pattern(32), Pattern(5)); });
    EXPECT_EQ(0u, wrongKey.find("StoredDataCipherAES: Invalid Ciphertext, error: \"")) << wrongKey;
}

class UnpaddedCipherTest : public fltest::CoreRuntime {
protected:
    static constexpr const char* kKey = "000102030405060708090a0b0c0d0e0f";
    static constexpr const char* kSuffix = "a0a1a2a3a4a5a6a7a8a9aaab";
    static constexpr const char* kIv = "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff";

    void SetUp() override {
        CoreRuntime::SetUp();
        flencrypt::KeyMaterial::SetEntriesForTests({{"LegacyStoredData.Key", kKey},
                                                    {"LegacyStoredData.KeySuffix", kSuffix},
                                                    {"LegacyStoredData.IV", kIv}});
    }
    void TearDown() override {
        flencrypt::KeyMaterial::ResetForTests();
        CoreRuntime::TearDown();
    }

    // AES-128-CBC of whole blocks under the key and the configured IV.
    static ByteArrayWrapper Reference(const Bytes& key, const ByteArrayWrapper& padded) {
        const uint8_t iv[16] = {0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7,
                                0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xff};
        ByteArrayWrapper out = padded.DeepCopy();
        CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher(key.data(), key.size(), iv);
        cipher.ProcessData(out.GetData(), out.GetData(), out.GetLength());
        return out;
    }
};

TEST_F(UnpaddedCipherTest, ZeroFillIsKeptThroughTheRoundTrip) {
    const ByteArrayWrapper data = Pattern(17);
    const ByteArrayWrapper cipher = flhelper::EncryptByteArrayWithoutPadding(data.GetData(), 17, 0);
    ASSERT_EQ(32u, cipher.GetLength());
    const ByteArrayWrapper plain = flhelper::DecryptByteArrayWithoutPadding(cipher.GetData(), 32, 0);
    ByteArrayWrapper expected(32);
    std::copy(data.GetData(), data.GetData() + 17, expected.GetData());
    EXPECT_EQ(expected, plain);
    EXPECT_TRUE(flhelper::IsWipedOnRelease(plain));
    EXPECT_EQ(16u, flhelper::EncryptByteArrayWithoutPadding(data.GetData(), 16, 0).GetLength());
    EXPECT_TRUE(flhelper::EncryptByteArrayWithoutPadding(data.GetData(), 0, 0).IsEmpty());
}

TEST_F(UnpaddedCipherTest, TheSelectorChoosesTheKey) {
    ByteArrayWrapper padded(32);
    const ByteArrayWrapper data = Pattern(20);
    std::copy(data.GetData(), data.GetData() + 20, padded.GetData());

    const Bytes key0 = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                        0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
    EXPECT_EQ(Reference(key0, padded), flhelper::EncryptByteArrayWithoutPadding(data.GetData(), 20, 0));

    // Another selector: its four bytes, little-endian, then the suffix.
    const Bytes key = {0x04, 0x03, 0x02, 0x01, 0xa0, 0xa1, 0xa2, 0xa3,
                       0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xab};
    const ByteArrayWrapper cipher = flhelper::EncryptByteArrayWithoutPadding(data.GetData(), 20, 0x01020304);
    EXPECT_EQ(Reference(key, padded), cipher);
    EXPECT_EQ(padded, flhelper::DecryptByteArrayWithoutPadding(cipher.GetData(), 32, 0x01020304));
    EXPECT_NE(padded, flhelper::DecryptByteArrayWithoutPadding(cipher.GetData(), 32, 0x01020305));
}

TEST_F(UnpaddedCipherTest, RefusesPartialBlocksAndMissingKeyMaterial) {
    fltest::LogCapture log;
    const ByteArrayWrapper data = Pattern(20);
    EXPECT_TRUE(flhelper::DecryptByteArrayWithoutPadding(data.GetData(), 20, 0).IsEmpty());
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"DecryptByteArrayWithoutPadding: length 20 is not a multiple of 16"));

    flencrypt::KeyMaterial::SetEntriesForTests({{"LegacyStoredData.Key", kKey}});
    log.Clear();
    EXPECT_TRUE(flhelper::EncryptByteArrayWithoutPadding(data.GetData(), 20, 0).IsEmpty());
    EXPECT_TRUE(flhelper::DecryptByteArrayWithoutPadding(data.GetData(), 16, 0).IsEmpty());
    EXPECT_TRUE(log.Contains(
        LogLevelError, L"EncryptByteArrayWithoutPadding: the stored-data key material is not configured"));
    EXPECT_TRUE(log.Contains(
        LogLevelError, L"DecryptByteArrayWithoutPadding: the stored-data key material is not configured"));

    // Entries of the wrong size are refused without showing their value.
    flencrypt::KeyMaterial::SetEntriesForTests({{"LegacyStoredData.Key", "0011"},
                                                {"LegacyStoredData.KeySuffix", kSuffix},
                                                {"LegacyStoredData.IV", kIv}});
    log.Clear();
    EXPECT_TRUE(flhelper::EncryptByteArrayWithoutPadding(data.GetData(), 20, 0).IsEmpty());
    EXPECT_TRUE(log.Contains(
        LogLevelError,
        L"KeyMaterial::GetLegacyStoredDataKey: LegacyStoredData.Key is not 16 bytes in hexadecimal"));
    EXPECT_FALSE(log.Contains(L"0011"));
    EXPECT_FALSE(flhelper::EncryptByteArrayWithoutPadding(data.GetData(), 20, 7).IsEmpty());
}

}  // namespace
