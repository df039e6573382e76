#include <cryptopp/cryptlib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAESCipherMode.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyChacha20Poly1305.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyFactory.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyPassword.h"
#include "Core/Helper/Crypto/Keys/KeyTestSupport.h"
#include "Core/Helper/Crypto/Keys/KeyType.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace keytest;
using flencrypt::CryptoKeyAES;
using flencrypt::CryptoKeyAESCipherMode;
using flencrypt::CryptoKeyChacha20Poly1305;
using flencrypt::CryptoKeyFactory;
using flencrypt::CryptoKeyMAC;
using flencrypt::CryptoKeyPassword;
using flencrypt::KeyType;

constexpr uint16_t kAES = 2;
constexpr uint16_t kMAC = 7;
constexpr uint16_t kCipherMode = 8;
constexpr uint16_t kChaCha = 9;

// A random source whose generators hand out the same byte again and again, so tests can see where the
// bytes of a key came from.
class FixedRandomSource : public flencrypt::IRandomSource {
public:
    explicit FixedRandomSource(uint8_t value) : m_value(value) {}

    std::unique_ptr<CryptoPP::RandomNumberGenerator> CreateGenerator() const override {
        return std::make_unique<Generator>(m_value);
    }

private:
    class Generator : public CryptoPP::RandomNumberGenerator {
    public:
        explicit Generator(uint8_t value) : m_value(value) {}
        void GenerateBlock(CryptoPP::byte* output, size_t size) override {
            std::memset(output, m_value, size);
        }

    private:
        uint8_t m_value;
    };

    uint8_t m_value;
};

Bytes CipherModeData(uint16_t mode, size_t keyLength, uint16_t subHeaderSize = 4) {
    Bytes data = {static_cast<uint8_t>(subHeaderSize), static_cast<uint8_t>(subHeaderSize >> 8),
                  static_cast<uint8_t>(mode), static_cast<uint8_t>(mode >> 8)};
    const Bytes key = Sequence(keyLength, 0x40);
    data.insert(data.end(), key.begin(), key.end());
    return data;
}

class CryptoKeyTest : public fltest::CoreRuntime {};

TEST_F(CryptoKeyTest, KeyTypeNames) {
    const std::pair<KeyType, const char*> names[] = {
        {KeyType::Undefined, "Undefined"},
        {KeyType::RSA, "RSA"},
        {KeyType::AES, "AES"},
        {KeyType::Password, "Password"},
        {KeyType::Legacy, "Legacy"},
        {KeyType::Master, "Master"},
        {KeyType::Token, "Token"},
        {KeyType::MAC, "MAC"},
        {KeyType::AESCipherMode, "AES cipher mode"},
        {KeyType::Chacha20Poly1305, "Chacha20Poly1305"},
    };
    for (const auto& [type, name] : names) {
        std::ostringstream narrow;
        flencrypt::KeyTypeToString(narrow, type);
        EXPECT_EQ(narrow.str(), name);
        std::wostringstream wide;
        wide << type;
        EXPECT_EQ(wide.str(), std::wstring(name, name + std::strlen(name)));
    }
    std::ostringstream unknown;
    unknown << static_cast<KeyType>(12);
    EXPECT_EQ(unknown.str(), "Unknown keytype 12");
}

TEST_F(CryptoKeyTest, MalformedHeadersAreRejected) {
    const Bytes good = PackedKey(kAES, 0, Sequence(32));
    Bytes oneLonger = good;
    oneLonger.push_back(0);
    Bytes oneShorter = good;
    oneShorter.pop_back();
    const struct {
        const char* name;
        Bytes packed;
        const char* message;
    } cases[] = {
        {"empty", {}, "StoredDataKey::GetKeyType: invalid key (no header)"},
        {"seven bytes", Bytes(good.begin(), good.begin() + 7),
         "StoredDataKey::GetKeyType: invalid key (no header)"},
        {"one byte longer", oneLonger, "StoredDataKey::GetKeyType: invalid key (header missmatch)"},
        {"one byte shorter", oneShorter, "StoredDataKey::GetKeyType: invalid key (header missmatch)"},
        {"MAC type", PackedKey(kMAC, 0, Sequence(32)), "StoredDataKey::GetKeyType: invalid keytype"},
        {"cipher-mode type", PackedKey(kCipherMode, 0, CipherModeData(1, 28)),
         "StoredDataKey::GetKeyType: invalid keytype"},
    };
    for (const auto& c : cases) {
        const Failure failure = FailureOf([&] { CryptoKeyAES key(ToWrapper(c.packed)); });
        EXPECT_EQ(failure.message, c.message) << c.name;
        EXPECT_EQ(failure.code, 3) << c.name;
    }
    // The other importers read the header the same way.
    EXPECT_EQ(FailureOf([&] { CryptoKeyMAC key(ToWrapper(Bytes(7))); }).message,
              "StoredDataKey::GetKeyType: invalid key (no header)");
    EXPECT_EQ(FailureOf([&] {
                  CryptoKeyChacha20Poly1305 key(ToWrapper(PackedKey(kAES, 0, Sequence(32))));
              }).message,
              "StoredDataKey::GetKeyType: invalid keytype");
}

TEST_F(CryptoKeyTest, NewAESKeyExportsHeaderAndItsBytes) {
    CryptoKeyAES dataKey(false, flencrypt::RandomSource());
    EXPECT_EQ(dataKey.GetKeyType(), KeyType::AES);
    EXPECT_TRUE(dataKey.IsDecryptionKey());
    EXPECT_TRUE(dataKey.IsSymmetric());
    EXPECT_FALSE(dataKey.IsWrappingKey());
    EXPECT_EQ(dataKey.GetKeySize(), 32u);
    EXPECT_TRUE(dataKey.ExportPublicKey().IsEmpty());

    const Bytes exported = ToBytes(dataKey.ExportKey());
    ASSERT_EQ(exported.size(), 40u);
    EXPECT_EQ(Bytes(exported.begin(), exported.begin() + 8),
              (Bytes{0x08, 0x00, 0x20, 0x00, 0x02, 0x00, 0x02, 0x00}));
    EXPECT_EQ(Bytes(exported.begin() + 8, exported.end()), ToBytes(dataKey.GetKeyData()));

    CryptoKeyAES wrappingKey(true, flencrypt::RandomSource());
    const Bytes wrapped = ToBytes(wrappingKey.ExportKey());
    EXPECT_EQ(Bytes(wrapped.begin(), wrapped.begin() + 8),
              (Bytes{0x08, 0x00, 0x20, 0x00, 0x03, 0x00, 0x02, 0x00}));
    EXPECT_NE(ToBytes(wrappingKey.GetKeyData()), ToBytes(dataKey.GetKeyData()));

    // The 32 bytes come from the source that is given.
    CryptoKeyAES fixed(false, FixedRandomSource(0x5A));
    EXPECT_EQ(ToBytes(fixed.GetKeyData()), Bytes(32, 0x5A));
}

TEST_F(CryptoKeyTest, AESImportAcceptsOnlyAESKeyLengthsAndKeepsTheHeaderFlags) {
    for (const size_t length : {16u, 24u, 32u}) {
        const Bytes packed = PackedKey(kAES, 0x0001, Sequence(length));
        CryptoKeyAES key(ToWrapper(packed));
        EXPECT_EQ(key.GetKeySize(), length);
        EXPECT_TRUE(key.IsWrappingKey());
        EXPECT_FALSE(key.IsDecryptionKey());
        EXPECT_EQ(ToBytes(key.GetKeyData()), Sequence(length));
        EXPECT_EQ(ToBytes(key.ExportKey()), packed) << length;
    }
    for (const size_t length : {0u, 15u, 20u, 33u, 64u}) {
        const Failure failure =
            FailureOf([&] { CryptoKeyAES key(ToWrapper(PackedKey(kAES, 2, Sequence(length)))); });
        EXPECT_EQ(failure.message, "CryptoKeyAES: Invalid Keylength for AES Key: " + std::to_string(length));
        EXPECT_EQ(failure.code, 3);
    }
}

TEST_F(CryptoKeyTest, AESKeyFromRandomDataTakesTheFirst32BytesOfTheCallersBuffer) {
    const Failure shortData = FailureOf([] { CryptoKeyAES key(false, ToWrapper(Sequence(31))); });
    EXPECT_EQ(shortData.message, "CryptoKeyAES: randomData too short for AES Key: 31 (needs at least 32)");
    EXPECT_EQ(shortData.code, 3);
    EXPECT_EQ(FailureOf([] { CryptoKeyAES key(false, flstd::ByteArrayWrapper()); }).message,
              "CryptoKeyAES: randomData too short for AES Key: 0 (needs at least 32)");

    const flstd::ByteArrayWrapper randomData = ToWrapper(Sequence(48));
    CryptoKeyAES key(true, randomData);
    EXPECT_EQ(key.GetKeySize(), 32u);
    EXPECT_TRUE(key.IsWrappingKey());
    EXPECT_EQ(ToBytes(key.GetKeyData()), Sequence(32));
    // An ordinary buffer would outlive the key unwiped, so its bytes are copied into one that is wiped; a
    // buffer that is wiped on release already is shared.
    EXPECT_NE(key.GetKeyData().GetData(), randomData.GetData());
    const flstd::ByteArrayWrapper wipedData = flhelper::MakeWipedCopy(randomData);
    CryptoKeyAES sharing(false, wipedData);
    EXPECT_EQ(sharing.GetKeyData().GetData(), wipedData.GetData());
    EXPECT_EQ(ToBytes(sharing.GetKeyData()), Sequence(32));
}

TEST_F(CryptoKeyTest, SecretKeyBytesAndPackedKeysAreWipedOnRelease) {
    const FixedRandomSource random(0x5A);
    const Bytes key32 = Sequence(32, 0x10);
    struct Case {
        const char* name;
        std::function<std::shared_ptr<flencrypt::ICryptoKey>()> make;
        std::function<flstd::ByteArrayWrapper(const flencrypt::ICryptoKey&)> keyData;
    };
    const auto aesData = [](const flencrypt::ICryptoKey& k) {
        return dynamic_cast<const CryptoKeyAES&>(k).GetKeyData();
    };
    const std::vector<Case> cases = {
        {"AES generated", [&] { return std::make_shared<CryptoKeyAES>(false, random); }, aesData},
        {"AES from random data", [&] { return std::make_shared<CryptoKeyAES>(false, ToWrapper(key32)); },
         aesData},
        {"AES from a packed key",
         [&] { return std::make_shared<CryptoKeyAES>(ToWrapper(PackedKey(kAES, 2, key32))); }, aesData},
        {"AES cipher mode",
         [&] {
             return std::make_shared<CryptoKeyAESCipherMode>(
                 ToWrapper(PackedKey(kCipherMode, 2, CipherModeData(4, 32))));
         },
         aesData},
        {"ChaCha20-Poly1305",
         [&] { return std::make_shared<CryptoKeyChacha20Poly1305>(ToWrapper(PackedKey(kChaCha, 2, key32))); },
         [](const flencrypt::ICryptoKey& k) {
             return dynamic_cast<const CryptoKeyChacha20Poly1305&>(k).GetKeyData();
         }},
        {"MAC from a packed key",
         [&] { return std::make_shared<CryptoKeyMAC>(ToWrapper(PackedKey(kMAC, 2, Sequence(64)))); },
         [](const flencrypt::ICryptoKey& k) { return dynamic_cast<const CryptoKeyMAC&>(k).GetKeyData(); }},
        {"MAC from key bytes", [&] { return CryptoKeyMAC::FromKeyBytes(ToWrapper(Sequence(64))); },
         [](const flencrypt::ICryptoKey& k) { return dynamic_cast<const CryptoKeyMAC&>(k).GetKeyData(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto key = c.make();
        EXPECT_TRUE(flhelper::IsWipedOnRelease(c.keyData(*key)));
        // The exported form holds the same secret.
        EXPECT_TRUE(flhelper::IsWipedOnRelease(key->ExportKey()));
    }
}

TEST_F(CryptoKeyTest, CipherModeKeysCheckTheModeBeforeTheLength) {
    for (const uint16_t mode : {1, 2, 4, 8}) {
        const Bytes packed = PackedKey(kCipherMode, 0x0002, CipherModeData(mode, 32));
        CryptoKeyAESCipherMode key(ToWrapper(packed));
        EXPECT_EQ(key.GetKeyType(), KeyType::AESCipherMode);
        EXPECT_EQ(key.GetCipherMode(), mode);
        EXPECT_EQ(key.GetKeySize(), 32u);
        EXPECT_TRUE(key.IsSymmetric());
        EXPECT_TRUE(key.IsDecryptionKey());
        EXPECT_EQ(ToBytes(key.GetKeyData()), Sequence(32, 0x40));
        EXPECT_EQ(ToBytes(key.ExportKey()), packed);
        EXPECT_TRUE(key.ExportPublicKey().IsEmpty());
    }
    for (const size_t length : {16u, 24u}) {
        CryptoKeyAESCipherMode key(ToWrapper(PackedKey(kCipherMode, 0, CipherModeData(4, length))));
        EXPECT_EQ(key.GetKeySize(), length);
    }

    // Mode 3 fails with code 17, also when the key length is wrong as well.
    for (const size_t length : {32u, 20u}) {
        const Failure failure = FailureOf([&] {
            CryptoKeyAESCipherMode key(ToWrapper(PackedKey(kCipherMode, 0, CipherModeData(3, length))));
        });
        EXPECT_EQ(failure.message, "CryptoKeyAESCipherMode: Invalid ciphermode provided with value: 3");
        EXPECT_EQ(failure.code, 17);
    }
    const Failure badLength = FailureOf(
        [] { CryptoKeyAESCipherMode key(ToWrapper(PackedKey(kCipherMode, 0, CipherModeData(2, 20)))); });
    EXPECT_EQ(badLength.message, "CryptoKeyAESCipherMode: Invalid Keylength for AES Key: 20");
    EXPECT_EQ(badLength.code, 3);

    // Too short to hold the mode at all.
    EXPECT_EQ(FailureOf([] {
                  CryptoKeyAESCipherMode key(ToWrapper(PackedKey(kCipherMode, 0, {4, 0, 1})));
              }).code,
              3);
}

TEST_F(CryptoKeyTest, CipherModeKeyBytesFollowTheFourByteSubHeaderWhateverItsSizeSays) {
    const Bytes packed = PackedKey(kCipherMode, 0, CipherModeData(1, 16, 9));
    CryptoKeyAESCipherMode key(ToWrapper(packed));
    EXPECT_EQ(key.GetSubHeaderSize(), 9u);
    EXPECT_EQ(ToBytes(key.GetKeyData()), Sequence(16, 0x40));
    // Written back with the size it always writes.
    EXPECT_EQ(ToBytes(key.ExportKey()), PackedKey(kCipherMode, 0, CipherModeData(1, 16, 4)));
}

TEST_F(CryptoKeyTest, ChaChaKeysAre16Or32Bytes) {
    for (const size_t length : {16u, 32u}) {
        const Bytes packed = PackedKey(kChaCha, 0x0003, Sequence(length));
        CryptoKeyChacha20Poly1305 key(ToWrapper(packed));
        EXPECT_EQ(key.GetKeySize(), length);
        EXPECT_TRUE(key.IsWrappingKey());
        EXPECT_TRUE(key.IsDecryptionKey());
        EXPECT_TRUE(key.IsSymmetric());
        EXPECT_EQ(ToBytes(key.GetKeyData()), Sequence(length));
        EXPECT_EQ(ToBytes(key.ExportKey()), packed);
        EXPECT_TRUE(key.ExportPublicKey().IsEmpty());
    }
    const Failure failure =
        FailureOf([] { CryptoKeyChacha20Poly1305 key(ToWrapper(PackedKey(kChaCha, 0, Sequence(24)))); });
    EXPECT_EQ(failure.message, "CryptoKeyChacha20Poly1305: Invalid Keylength for ChaCha Key: 24");
    EXPECT_EQ(failure.code, 3);
}

TEST_F(CryptoKeyTest, MACKeysCopyTheirBytesAndRefuseToPackMoreThan65535) {
    Bytes raw = Sequence(20);
    const auto key = CryptoKeyMAC::FromKeyBytes(ToWrapper(raw));
    raw[0] = 0xFF;
    EXPECT_EQ(ToBytes(key->GetKeyData()), Sequence(20));
    EXPECT_EQ(key->GetKeyType(), KeyType::MAC);
    EXPECT_FALSE(key->IsWrappingKey());
    EXPECT_FALSE(key->IsSymmetric());
    EXPECT_EQ(key->GetKeySize(), 20u);
    EXPECT_TRUE(key->ExportPublicKey().IsEmpty());

    const Bytes packed = ToBytes(key->ExportKey());
    EXPECT_EQ(packed, PackedKey(kMAC, 0x0002, Sequence(20)));
    CryptoKeyMAC imported(ToWrapper(packed));
    EXPECT_EQ(ToBytes(imported.GetKeyData()), Sequence(20));

    // Any length is kept; the MAC object decides what it accepts.
    EXPECT_EQ(CryptoKeyMAC(ToWrapper(PackedKey(kMAC, 0, {}))).GetKeySize(), 0u);

    const Bytes big(65536, 0x11);
    CryptoKeyMAC tooBig(big.data(), big.size());
    const Failure failure = FailureOf([&] { tooBig.ExportKey(); });
    EXPECT_EQ(failure.message, "Key too large");
    EXPECT_EQ(failure.code, 8);
    EXPECT_EQ(CryptoKeyMAC(big.data(), 65535).ExportKey().GetLength(), 65535u + 8u);
}

TEST_F(CryptoKeyTest, PasswordKeyDerivesPBKDF2OverTheDigestAndExportsNothing) {
    CryptoKeyPassword key(L"pw");
    EXPECT_EQ(key.GetKeyType(), KeyType::Password);
    EXPECT_TRUE(key.IsWrappingKey());
    EXPECT_TRUE(key.IsDecryptionKey());
    EXPECT_FALSE(key.IsSymmetric());
    EXPECT_EQ(key.GetKeySize(), 0u);
    EXPECT_TRUE(key.ExportKey().IsEmpty());
    EXPECT_TRUE(key.ExportPublicKey().IsEmpty());

    const flstd::ByteArrayWrapper salt(reinterpret_cast<const uint8_t*>("salt"), 4);
    EXPECT_EQ(key.DeriveKey(salt, 1, 16).Print(), L"{d63afe880e93fd8656b331a618c18bab}");
    EXPECT_EQ(key.DeriveKey(salt, 0, 16), key.DeriveKey(salt, 1, 16));
    EXPECT_NE(key.DeriveKey(salt, 2, 16), key.DeriveKey(salt, 1, 16));

    // Non-ASCII passwords are hashed as UTF-8; an empty salt and an empty password work too.
    EXPECT_EQ(CryptoKeyPassword(L"p\u00e4\u20ac").DeriveKey(salt, 3, 20).Print(),
              L"{2608e5c97dd15a7544ff97da525b87c6aa668b32}");
    EXPECT_EQ(CryptoKeyPassword(L"").DeriveKey(flstd::ByteArrayWrapper(), 1, 8).Print(),
              L"{465f000fa8870632}");

    for (const uint64_t length : {uint64_t{0}, uint64_t{0x100000000}}) {
        const Failure failure = FailureOf([&] { key.DeriveKey(salt, 1, length); });
        EXPECT_EQ(failure.message, "StoredDataKeyPassword:: invalid requested keylength");
        EXPECT_EQ(failure.code, 2);
    }
}

TEST_F(CryptoKeyTest, PasswordsWithoutUTF8FormAreRefusedInsteadOfSharingOneKey) {
    for (const std::wstring& password : {std::wstring(L"a") + static_cast<wchar_t>(0xD800),
                                         std::wstring(1, static_cast<wchar_t>(0x110000))}) {
        const Failure failure = FailureOf([&] { CryptoKeyPassword key(password); });
        EXPECT_EQ(failure.code, 14);
        EXPECT_FALSE(failure.message.empty());
    }
}

TEST_F(CryptoKeyTest, FactoryBuildsCipherKeysAndRefusesTheOthers) {
    const auto cipherMode =
        CryptoKeyFactory::ImportKey(ToWrapper(PackedKey(kCipherMode, 2, CipherModeData(4, 16))));
    ASSERT_NE(std::dynamic_pointer_cast<CryptoKeyAESCipherMode>(cipherMode.as_nullable()), nullptr);
    EXPECT_EQ(cipherMode->GetKeyType(), KeyType::AESCipherMode);
    const auto chacha = CryptoKeyFactory::ImportKey(ToWrapper(PackedKey(kChaCha, 2, Sequence(32))));
    ASSERT_NE(std::dynamic_pointer_cast<CryptoKeyChacha20Poly1305>(chacha.as_nullable()), nullptr);

    const struct {
        Bytes packed;
        const char* message;
    } cases[] = {
        {Bytes(7), "StoredDataKey::GetKeyType: invalid key (no header)"},
        {PackedKey(kAES, 2, Sequence(32)),
         "CreateCipher: This key cannot be used in this factory, as it doesn't contain block cipher mode "
         "configuration"},
        {PackedKey(kMAC, 2, Sequence(32)), "CryptoKeyFactory::ImportKey: invalid keytype"},
        {PackedKey(3, 2, Sequence(32)), "CryptoKeyFactory::ImportKey: invalid keytype"},
        {PackedKey(0, 2, {}), "CryptoKeyFactory::ImportKey: invalid keytype"},
        {PackedKey(0xFFFF, 2, {}), "CryptoKeyFactory::ImportKey: invalid keytype"},
        {PackedKey(kChaCha, 2, Sequence(24)),
         "CryptoKeyChacha20Poly1305: Invalid Keylength for ChaCha Key: 24"},
    };
    for (const auto& c : cases) {
        const Failure failure = FailureOf([&] { CryptoKeyFactory::ImportKey(ToWrapper(c.packed)); });
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.code, 3);
    }
}

}  // namespace
