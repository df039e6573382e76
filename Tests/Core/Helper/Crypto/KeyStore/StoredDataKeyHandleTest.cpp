#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyHandle.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"
#include "KeyStoreTestSupport.h"
#include "Support/ScriptedRandomSource.h"

namespace {

using flencrypt::BlockCipherMode;
using flencrypt::CryptoError;
using flencrypt::StoredDataEncryptionLowLevel;
using flencrypt::StoredDataKeyHandle;
using fltest::BytesOf;
using fltest::FailureOf;

class StoredDataKeyHandleTest : public fltest::KeyStoreTest {
protected:
    static bool StoreHas(uint64_t id) { return StoredDataEncryptionLowLevel::GetInstance()->HasKey(id); }
};

TEST_F(StoredDataKeyHandleTest, IdsCountUpAndKeysGoWithTheirLastHandle) {
    uint64_t first = 0;
    {
        StoredDataKeyHandle a = StoredDataKeyHandle::CreateKey(false, false);
        StoredDataKeyHandle b = StoredDataKeyHandle::CreateKey(false, false);
        first = a.GetKeyID();
        EXPECT_EQ(first + 1, b.GetKeyID());
        EXPECT_TRUE(a.IsValid());
        EXPECT_TRUE(b.IsValid());

        // A copy shares the key: dropping the original keeps it.
        StoredDataKeyHandle copy = a;
        a = StoredDataKeyHandle();
        EXPECT_TRUE(StoreHas(first));
        EXPECT_TRUE(copy.IsValid());
        EXPECT_EQ(first, copy.GetKeyID());
    }
    EXPECT_FALSE(StoreHas(first));
    EXPECT_FALSE(StoreHas(first + 1));
    EXPECT_EQ(first + 2, StoredDataKeyHandle::CreateKey(false, false).GetKeyID());
}

TEST_F(StoredDataKeyHandleTest, DataKeyRoundTripsInEveryMode) {
    const StoredDataKeyHandle key = StoredDataKeyHandle::CreateKey(false, false);
    const auto plaintext = BytesOf("stored secret data");
    for (const auto mode :
         {BlockCipherMode::CBC, BlockCipherMode::CCM, BlockCipherMode::EAX, BlockCipherMode::GCM}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto ciphertext = key.Encrypt(plaintext, mode);
        EXPECT_NE(plaintext, ciphertext);
        EXPECT_EQ(plaintext, key.Decrypt(ciphertext, mode));
    }
}

TEST_F(StoredDataKeyHandleTest, PasswordKeyWrapsDataKeyForAnotherKeyOfThePassword) {
    const StoredDataKeyHandle password = StoredDataKeyHandle::CreatePasswordKey(L"s\u00e9same");
    EXPECT_EQ(CryptoError::WrappingKeyUsed,
              FailureOf([&] { password.Encrypt(BytesOf("x"), BlockCipherMode::CBC); }).code);
    EXPECT_EQ(CryptoError::WrappingKeyUsed,
              FailureOf([&] { password.Decrypt(BytesOf("x"), BlockCipherMode::CBC); }).code);

    const StoredDataKeyHandle data = StoredDataKeyHandle::CreateKey(false, false);
    const auto ciphertext = data.Encrypt(BytesOf("account token"), BlockCipherMode::GCM);
    const auto wrapped = data.ExportSecretKey(password, BlockCipherMode::CBC);

    // As in a later run: a new password key from the same password unwraps the stored key.
    const StoredDataKeyHandle samePassword = StoredDataKeyHandle::CreatePasswordKey(L"s\u00e9same");
    const StoredDataKeyHandle imported =
        StoredDataKeyHandle::ImportKey(samePassword, wrapped, BlockCipherMode::CBC);
    EXPECT_NE(data.GetKeyID(), imported.GetKeyID());
    EXPECT_EQ(BytesOf("account token"), imported.Decrypt(ciphertext, BlockCipherMode::GCM));

    const StoredDataKeyHandle otherPassword = StoredDataKeyHandle::CreatePasswordKey(L"sesame");
    const size_t before = StoredDataEncryptionLowLevel::GetInstance()->GetKeyCount();
    EXPECT_THROW(StoredDataKeyHandle::ImportKey(otherPassword, wrapped, BlockCipherMode::CBC),
                 flencrypt::CryptoException);
    EXPECT_EQ(before, StoredDataEncryptionLowLevel::GetInstance()->GetKeyCount());
}

TEST_F(StoredDataKeyHandleTest, AFixedSourceMakesWrappingAndEncryptionRepeatable) {
    const fltest::ScriptedRandomSource source({0x3C, 0x91, 0x5A, 0x07, 0xE2});
    const StoredDataKeyHandle data = StoredDataKeyHandle::CreateKey(false, false);
    const auto ciphertext = data.Encrypt(BytesOf("stored secret"), BlockCipherMode::GCM, source);
    EXPECT_EQ(ciphertext, data.Encrypt(BytesOf("stored secret"), BlockCipherMode::GCM, source));
    EXPECT_EQ(data.EncryptText(L"text", BlockCipherMode::CBC, source),
              data.EncryptText(L"text", BlockCipherMode::CBC, source));

    struct Wrapper {
        std::string name;
        StoredDataKeyHandle handle;
        BlockCipherMode mode;
    };
    const std::vector<Wrapper> wrappers = {
        {"password key", StoredDataKeyHandle::CreatePasswordKey(L"pw"), BlockCipherMode::CBC},
        {"AES wrapping key, CBC", StoredDataKeyHandle::CreateKey(false, true), BlockCipherMode::CBC},
        {"AES wrapping key, EAX", StoredDataKeyHandle::CreateKey(false, true), BlockCipherMode::EAX},
    };
    for (const Wrapper& wrapper : wrappers) {
        SCOPED_TRACE(wrapper.name);
        const auto wrapped = data.ExportSecretKey(wrapper.handle, wrapper.mode, source);
        EXPECT_EQ(wrapped, data.ExportSecretKey(wrapper.handle, wrapper.mode, source));
        const StoredDataKeyHandle restored =
            StoredDataKeyHandle::ImportKey(wrapper.handle, wrapped, wrapper.mode);
        EXPECT_EQ(BytesOf("stored secret"), restored.Decrypt(ciphertext, BlockCipherMode::GCM));
    }
    // The default source still draws fresh values.
    EXPECT_NE(data.ExportSecretKey(wrappers[1].handle, BlockCipherMode::CBC),
              data.ExportSecretKey(wrappers[1].handle, BlockCipherMode::CBC));
}

TEST_F(StoredDataKeyHandleTest, WrappingAESKeyKeepsTheRoleOfTheKeyItUnwraps) {
    const StoredDataKeyHandle wrapper = StoredDataKeyHandle::CreateKey(false, true);
    const StoredDataKeyHandle innerWrapper = StoredDataKeyHandle::CreateKey(false, true);
    const auto wrapped = innerWrapper.ExportSecretKey(wrapper, BlockCipherMode::EAX);
    const StoredDataKeyHandle imported =
        StoredDataKeyHandle::ImportKey(wrapper, wrapped, BlockCipherMode::EAX);
    // The flags travel inside the packed key: the imported key is a wrapping key again.
    EXPECT_EQ(CryptoError::WrappingKeyUsed,
              FailureOf([&] { imported.Encrypt(BytesOf("x"), BlockCipherMode::GCM); }).code);
}

TEST_F(StoredDataKeyHandleTest, RSAKeysWrapAndOnlyPrivatePartsUnwrap) {
    // The two 2048-bit pairs this test program generates.
    const StoredDataKeyHandle rsaWrapper = StoredDataKeyHandle::CreateKey(true, true);
    const StoredDataKeyHandle rsaData = StoredDataKeyHandle::CreateKey(true, false);
    const StoredDataKeyHandle data = StoredDataKeyHandle::CreateKey(false, false);
    const auto ciphertext = data.Encrypt(BytesOf("payload"), BlockCipherMode::CBC);

    // A public wrapping key from its packed form can wrap, but only the private one unwraps.
    const StoredDataKeyHandle publicWrapper =
        StoredDataKeyHandle::ImportPublicKey(rsaWrapper.ExportPublicKey());
    const auto wrapped = data.ExportSecretKey(publicWrapper, BlockCipherMode::CBC);
    EXPECT_EQ(CryptoError::InvalidOperation, FailureOf([&] {
                                                 StoredDataKeyHandle::ImportKey(publicWrapper, wrapped,
                                                                                BlockCipherMode::CBC);
                                             }).code);
    const StoredDataKeyHandle imported =
        StoredDataKeyHandle::ImportKey(rsaWrapper, wrapped, BlockCipherMode::CBC);
    EXPECT_EQ(BytesOf("payload"), imported.Decrypt(ciphertext, BlockCipherMode::CBC));

    // An RSA data key encrypts data and is no key to import as a public wrapping key.
    EXPECT_EQ(BytesOf("to rsa"), rsaData.Decrypt(rsaData.Encrypt(BytesOf("to rsa"), BlockCipherMode::CBC),
                                                 BlockCipherMode::CBC));
    const auto failure = FailureOf([&] { StoredDataKeyHandle::ImportPublicKey(rsaData.ExportPublicKey()); });
    EXPECT_EQ(CryptoError::InvalidKey, failure.code);
    EXPECT_EQ("StoredDataEncryptionLowLevel::ImportPublicKey: not a valid key to import!", failure.message);
    // Nor is a packed key with its private part.
    const auto wrappedRsa =
        rsaWrapper.ExportSecretKey(StoredDataKeyHandle::CreateKey(false, true), BlockCipherMode::GCM);
    EXPECT_FALSE(wrappedRsa.IsEmpty());
    EXPECT_EQ(
        CryptoError::InvalidKey,
        FailureOf([&] {
            StoredDataKeyHandle::ImportPublicKey(
                StoredDataEncryptionLowLevel::GetInstance()->GetKey(rsaWrapper.GetKeyID())->ExportKey());
        }).code);
}

TEST_F(StoredDataKeyHandleTest, TextRoundTripsAndStopsAtTheFirstZero) {
    const StoredDataKeyHandle key = StoredDataKeyHandle::CreateKey(false, false);
    const std::wstring text = L"Gr\u00fc\u00dfe \u20ac \U0001F600";
    EXPECT_EQ(text, key.DecryptToText(key.EncryptText(text, BlockCipherMode::GCM), BlockCipherMode::GCM));
    EXPECT_EQ(L"", key.DecryptToText(key.EncryptText(L"", BlockCipherMode::CBC), BlockCipherMode::CBC));

    const std::wstring withZero(L"before\0after", 12);
    EXPECT_EQ(L"before",
              key.DecryptToText(key.EncryptText(withZero, BlockCipherMode::CBC), BlockCipherMode::CBC));

    // The stored form is the UTF-8 followed by one 0 byte.
    const auto plain = key.Decrypt(key.EncryptText(L"ab", BlockCipherMode::CBC), BlockCipherMode::CBC);
    EXPECT_EQ(flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>("ab"), 3), plain);
    // Bytes without a terminator are read whole.
    EXPECT_EQ("abc",
              key.DecryptToString(key.Encrypt(BytesOf("abc"), BlockCipherMode::CBC), BlockCipherMode::CBC));
    EXPECT_EQ("", key.DecryptToString(flstd::ByteArrayWrapper(), BlockCipherMode::CBC));
}

TEST_F(StoredDataKeyHandleTest, PlaintextsAreHandedOutInBuffersWipedOnRelease) {
    const StoredDataKeyHandle key = StoredDataKeyHandle::CreateKey(false, false);
    for (const auto mode :
         {BlockCipherMode::CBC, BlockCipherMode::CCM, BlockCipherMode::EAX, BlockCipherMode::GCM}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto plain = key.Decrypt(key.Encrypt(BytesOf("stored secret"), mode), mode);
        EXPECT_EQ(BytesOf("stored secret"), plain);
        EXPECT_TRUE(flhelper::IsWipedOnRelease(plain));
    }
    // So is a key's packed form while it is being unwrapped, and what a password key decrypts.
    const StoredDataKeyHandle password = StoredDataKeyHandle::CreatePasswordKey(L"pw");
    const auto wrapped = key.ExportSecretKey(password, BlockCipherMode::CBC);
    const StoredDataKeyHandle unwrapped =
        StoredDataKeyHandle::ImportKey(password, wrapped, BlockCipherMode::CBC);
    EXPECT_EQ(BytesOf("x"),
              unwrapped.Decrypt(key.Encrypt(BytesOf("x"), BlockCipherMode::GCM), BlockCipherMode::GCM));
}

TEST_F(StoredDataKeyHandleTest, TextWithoutUtf8FormIsRefused) {
    const StoredDataKeyHandle key = StoredDataKeyHandle::CreateKey(false, false);
    const std::wstring invalid(1, static_cast<wchar_t>(0xDC00));
    EXPECT_EQ(CryptoError::FormatError,
              FailureOf([&] { key.EncryptText(invalid, BlockCipherMode::CBC); }).code);
    const auto notUtf8 = key.Encrypt(BytesOf("\xff\xfe"), BlockCipherMode::CBC);
    EXPECT_EQ(CryptoError::FormatError,
              FailureOf([&] { key.DecryptToText(notUtf8, BlockCipherMode::CBC); }).code);
}

TEST_F(StoredDataKeyHandleTest, EmptyHandlesFail) {
    const StoredDataKeyHandle empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(0u, empty.GetKeyID());
    const StoredDataKeyHandle key = StoredDataKeyHandle::CreateKey(false, false);
    const StoredDataKeyHandle wrapper = StoredDataKeyHandle::CreateKey(false, true);
    const auto bytes = BytesOf("x");

    const std::vector<std::function<void()>> noKey = {
        [&] { empty.Encrypt(bytes, BlockCipherMode::CBC); },
        [&] { empty.Decrypt(bytes, BlockCipherMode::CBC); },
        [&] { empty.EncryptText(L"x", BlockCipherMode::CBC); },
        [&] { empty.DecryptToString(bytes, BlockCipherMode::CBC); },
        [&] { empty.DecryptToText(bytes, BlockCipherMode::CBC); },
        [&] { empty.ExportPublicKey(); },
        [&] { empty.ExportSecretKey(wrapper, BlockCipherMode::CBC); },
        // The own key is checked before the wrapping key.
        [&] { empty.ExportSecretKey(empty, BlockCipherMode::CBC); },
    };
    for (size_t i = 0; i < noKey.size(); ++i) {
        SCOPED_TRACE(i);
        const auto failure = FailureOf(noKey[i]);
        EXPECT_EQ(CryptoError::InvalidKey, failure.code);
        EXPECT_EQ("StoredDataKeyHandle: no key set", failure.message);
    }

    const std::vector<std::function<void()>> noWrapper = {
        [&] { key.ExportSecretKey(empty, BlockCipherMode::CBC); },
        [&] { StoredDataKeyHandle::ImportKey(empty, bytes, BlockCipherMode::CBC); },
    };
    for (size_t i = 0; i < noWrapper.size(); ++i) {
        SCOPED_TRACE(i);
        const auto failure = FailureOf(noWrapper[i]);
        EXPECT_EQ(CryptoError::InvalidKey, failure.code);
        EXPECT_EQ("StoredDataKeyHandle: invalid wrapping key", failure.message);
    }
}

TEST_F(StoredDataKeyHandleTest, DataKeyIsNoWrapper) {
    const StoredDataKeyHandle data = StoredDataKeyHandle::CreateKey(false, false);
    const StoredDataKeyHandle other = StoredDataKeyHandle::CreateKey(false, false);
    auto failure = FailureOf([&] { other.ExportSecretKey(data, BlockCipherMode::CBC); });
    EXPECT_EQ(CryptoError::DataKeyUsedForImportExport, failure.code);
    EXPECT_EQ("StoredDataEncryptionLowLevel::ExportSecretKey: Data key used for Export!", failure.message);
    failure =
        FailureOf([&] { StoredDataKeyHandle::ImportKey(data, BytesOf("whatever"), BlockCipherMode::CBC); });
    EXPECT_EQ(CryptoError::DataKeyUsedForImportExport, failure.code);
    EXPECT_EQ("StoredDataEncryptionLowLevel::ImportKey: Data key used for Import!", failure.message);
}

TEST_F(StoredDataKeyHandleTest, KeysWithoutPackedFormCannotBeExported) {
    const StoredDataKeyHandle wrapper = StoredDataKeyHandle::CreateKey(false, true);
    const StoredDataKeyHandle password = StoredDataKeyHandle::CreatePasswordKey(L"pw");
    const StoredDataKeyHandle master = StoredDataKeyHandle::CreateWellKnownKey(0);
    EXPECT_EQ(CryptoError::InvalidOperation,
              FailureOf([&] { password.ExportSecretKey(wrapper, BlockCipherMode::CBC); }).code);
    EXPECT_EQ(CryptoError::InvalidOperation,
              FailureOf([&] { master.ExportSecretKey(wrapper, BlockCipherMode::CBC); }).code);
    EXPECT_TRUE(master.ExportPublicKey().IsEmpty());
}

TEST_F(StoredDataKeyHandleTest, RemovedKeyIsReportedNotFound) {
    const StoredDataKeyHandle key = StoredDataKeyHandle::CreateKey(false, false);
    const StoredDataKeyHandle wrapper = StoredDataKeyHandle::CreateKey(false, true);
    const auto ciphertext = key.Encrypt(BytesOf("x"), BlockCipherMode::CBC);
    ASSERT_TRUE(StoredDataEncryptionLowLevel::GetInstance()->RemoveKey(key.GetKeyID()));
    EXPECT_FALSE(key.IsValid());
    EXPECT_NE(0u, key.GetKeyID());  // the handle still names its ID

    const std::vector<std::function<void()>> calls = {
        [&] { key.Encrypt(BytesOf("x"), BlockCipherMode::CBC); },
        [&] { key.Decrypt(ciphertext, BlockCipherMode::CBC); },
        [&] { key.ExportPublicKey(); },
        [&] { key.ExportSecretKey(wrapper, BlockCipherMode::CBC); },
        [&] { wrapper.ExportSecretKey(key, BlockCipherMode::CBC); },
        [&] { StoredDataKeyHandle::ImportKey(key, ciphertext, BlockCipherMode::CBC); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CryptoError::KeyNotFound, FailureOf(calls[i]).code);
    }
}

TEST_F(StoredDataKeyHandleTest, HandlesOnManyThreadsLeaveNoKeys) {
    const size_t before = StoredDataEncryptionLowLevel::GetInstance()->GetKeyCount();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&failures] {
            for (int i = 0; i < 25; ++i) {
                const StoredDataKeyHandle key = StoredDataKeyHandle::CreateKey(false, false);
                const StoredDataKeyHandle copy = key;
                if (copy.Decrypt(key.Encrypt(BytesOf("t"), BlockCipherMode::GCM), BlockCipherMode::GCM) !=
                    BytesOf("t")) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(before, StoredDataEncryptionLowLevel::GetInstance()->GetKeyCount());
}

}  // namespace
