#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SettingsStorage/StorageEncrypter.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::StorageEncrypter;
using flstd::ByteArrayTuple;
using flstd::ByteArrayWrapper;
using Bytes = std::vector<uint8_t>;

ByteArrayTuple Tuple(const Bytes& bytes) {
    return ByteArrayWrapper(bytes.data(), bytes.size()).ToByteArrayTuple(false);
}

Bytes ToBytes(const ByteArrayTuple& tuple) { return flstd::CopyByteArrayTupleToVector(tuple); }

Bytes Pattern(size_t length, uint8_t seed = 3) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 29);
    return bytes;
}

std::string Hex(const ByteArrayWrapper& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint64_t i = 0; i < bytes.GetLength(); ++i) {
        text += digits[bytes.GetData()[i] >> 4];
        text += digits[bytes.GetData()[i] & 0xF];
    }
    return text;
}

std::string ThrownText(const std::function<void()>& call) {
    try {
        call();
    } catch (const flstd::CException& exception) {
        return exception.what();
    }
    return "(nothing thrown)";
}

class StorageEncrypterTest : public fltest::CoreRuntime {
protected:
    StorageEncrypter m_encrypter;
};

TEST_F(StorageEncrypterTest, DeriveStorageKeyHashesTheTextAsUtf32LittleEndian) {
    struct Case {
        std::wstring text;
        std::string sha256;
    };
    // python3: hashlib.sha256(text.encode('utf-32-le')).hexdigest()
    const std::vector<Case> cases = {
        {L"key", "72da367e55a7996ceda89fc96fd488e39a6befef4d17423201b330f565d2676a"},
        {L"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {L"Gr\u00fc\u00dfe\u2713\U0001F600",
         "c9c92c2a9d5a282cf0208d1913a081093fe8a623dacfed5874c02bb232dfa2aa"},
    };
    for (const auto& row : cases) {
        const ByteArrayWrapper key = StorageEncrypter::DeriveStorageKey(row.text);
        EXPECT_EQ(32u, key.GetLength());
        EXPECT_EQ(row.sha256, Hex(key));
    }
}

TEST_F(StorageEncrypterTest, EmptyInputIsHandedBackWithoutACipher) {
    fltest::LogCapture log;
    // An empty array that still holds a buffer comes back as the very same array.
    const ByteArrayTuple empty{0, std::shared_ptr<uint8_t[]>(new uint8_t[1])};
    const ByteArrayTuple padded = m_encrypter.DecryptWithPadding(L"key", empty);
    EXPECT_EQ(0u, padded.first);
    EXPECT_EQ(empty.second, padded.second);
    // No key material is configured: had the unpadded cipher run, it would have logged that.
    const ByteArrayTuple unpadded = m_encrypter.DecryptWithoutPadding(empty);
    EXPECT_EQ(0u, unpadded.first);
    EXPECT_EQ(empty.second, unpadded.second);
    EXPECT_EQ(0u, m_encrypter.DecryptWithPadding(L"key", {0, nullptr}).first);
    EXPECT_EQ(0u, m_encrypter.DecryptWithoutPadding({0, nullptr}).first);
    EXPECT_EQ("", log.Text());
}

TEST_F(StorageEncrypterTest, LengthsThatAreNoMultipleOf16AreRefusedWithoutALogLine) {
    fltest::LogCapture log;
    for (const size_t length : {size_t{1}, size_t{15}, size_t{17}, size_t{31}, size_t{33}}) {
        SCOPED_TRACE(length);
        const ByteArrayTuple data = Tuple(Pattern(length));
        EXPECT_EQ("StorageEncrypter::DecryptWithPadding(): invalid length",
                  ThrownText([&] { m_encrypter.DecryptWithPadding(L"key", data); }));
        EXPECT_EQ("StorageEncrypter::DecryptWithoutPadding(): invalid length",
                  ThrownText([&] { m_encrypter.DecryptWithoutPadding(data); }));
    }
    EXPECT_EQ("", log.Text());
}

TEST_F(StorageEncrypterTest, CiphertextTheCipherRefusesGivesEmptyAndIsLogged) {
    // 32 bytes that do not decrypt to valid padding under the key of "key", and 16 bytes (no room for an
    // IV and a block).
    for (const size_t length : {size_t{32}, size_t{16}}) {
        SCOPED_TRACE(length);
        fltest::LogCapture log;
        const ByteArrayTuple result = m_encrypter.DecryptWithPadding(L"key", Tuple(Pattern(length, 0x5A)));
        EXPECT_EQ(0u, result.first);
        const auto lines = log.RecordsWith("StorageEncrypter::DecryptWithPadding exception: ");
        ASSERT_EQ(1u, lines.size()) << log.Text();
        EXPECT_EQ("!! ", lines[0].marker);
        EXPECT_EQ(0u, lines[0].text.find("StorageEncrypter::DecryptWithPadding exception: "));
    }
}

TEST_F(StorageEncrypterTest, PaddedRoundTripUnderTheDerivedKey) {
    for (const size_t length : {size_t{1}, size_t{16}, size_t{40}}) {
        SCOPED_TRACE(length);
        const Bytes data = Pattern(length);
        const ByteArrayTuple cipher = m_encrypter.EncryptWithPadding(L"a key text", Tuple(data));
        // A random IV in front of the padded blocks.
        EXPECT_EQ(16 + (length / 16 + 1) * 16, cipher.first);
        EXPECT_EQ(data, ToBytes(m_encrypter.DecryptWithPadding(L"a key text", cipher)));
        // It is the stored-data cipher under the derived key.
        EXPECT_EQ(ByteArrayWrapper(data.data(), data.size()),
                  flhelper::DecryptByteArrayWithPadding(ByteArrayWrapper::FromByteArrayTuple(cipher),
                                                        StorageEncrypter::DeriveStorageKey(L"a key text")));
        // Another key text does not give the data back (it gives garbage, or nothing when the padding
        // does not fit).
        EXPECT_NE(data, ToBytes(m_encrypter.DecryptWithPadding(L"another key text", cipher)));
    }
    EXPECT_EQ(0u, m_encrypter.EncryptWithPadding(L"a key text", {0, nullptr}).first);
}

class StorageEncrypterKeyMaterialTest : public StorageEncrypterTest {
protected:
    static constexpr const char* kKey = "000102030405060708090a0b0c0d0e0f";
    static constexpr const char* kSuffix = "a0a1a2a3a4a5a6a7a8a9aaab";

    void SetUp() override {
        StorageEncrypterTest::SetUp();
        flencrypt::KeyMaterial::SetEntriesForTests(
            {{"LegacyStoredData.Key", kKey},
             {"LegacyStoredData.KeySuffix", kSuffix},
             {"LegacyStoredData.IV", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"}});
    }
};

TEST_F(StorageEncrypterKeyMaterialTest, UnpaddedFormKeepsItsZeroFillUnderTheStoredDataKey) {
    const Bytes data = {'h', 'e', 'l', 'l', 'o'};
    const ByteArrayTuple cipher = m_encrypter.EncryptWithoutPadding(Tuple(data));
    ASSERT_EQ(16u, cipher.first);

    // AES-128-CBC under the configured stored-data key itself (selector 0) and IV.
    Bytes expected(16, 0);
    std::copy(data.begin(), data.end(), expected.begin());
    const uint8_t rawKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const uint8_t iv[16] = {0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7,
                            0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xff};
    Bytes reference = expected;
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipherRef(rawKey, sizeof(rawKey), iv);
    cipherRef.ProcessData(reference.data(), reference.data(), reference.size());
    EXPECT_EQ(reference, ToBytes(cipher));

    EXPECT_EQ(expected, ToBytes(m_encrypter.DecryptWithoutPadding(cipher)));
    EXPECT_EQ(0u, m_encrypter.EncryptWithoutPadding({0, nullptr}).first);
}

TEST_F(StorageEncrypterTest, WithoutKeyMaterialTheUnpaddedFormGivesNothing) {
    fltest::LogCapture log;
    EXPECT_EQ(0u, m_encrypter.EncryptWithoutPadding(Tuple(Pattern(5))).first);
    EXPECT_EQ(0u, m_encrypter.DecryptWithoutPadding(Tuple(Pattern(16))).first);
    EXPECT_TRUE(log.Contains(
        LogLevelError, L"EncryptByteArrayWithoutPadding: the stored-data key material is not configured"))
        << log.Text();
}

TEST_F(StorageEncrypterTest, ThereIsNoEncryptionServiceOnThisPlatform) {
    fltest::LogCapture log;
    EXPECT_EQ(0u, m_encrypter.EncryptWithService(Tuple(Pattern(8))).first);
    EXPECT_EQ(0u, m_encrypter.DecryptWithService(Tuple(Pattern(16))).first);
    EXPECT_EQ(1u, log.RecordsWith("StorageEncrypter::EncryptWithService: no encryption service").size());
    EXPECT_EQ(1u, log.RecordsWith("StorageEncrypter::DecryptWithService: no encryption service").size());
    EXPECT_TRUE(log.Contains(LogLevelError, L"StorageEncrypter::EncryptWithService: "));
}

}  // namespace
