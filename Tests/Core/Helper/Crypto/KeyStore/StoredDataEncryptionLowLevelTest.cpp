#include <gtest/gtest.h>

#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyFactory.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyStore.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "KeyStoreTestSupport.h"

namespace {

using flencrypt::BlockCipherMode;
using flencrypt::CryptoError;
using flencrypt::KeyType;
using flencrypt::StoredDataEncryptionLowLevel;
using flencrypt::StoredDataKeyFactory;
using flencrypt::StoredDataKeyStore;
using fltest::BytesOf;
using fltest::FailureOf;

class StoredDataEncryptionLowLevelTest : public fltest::KeyStoreTest {
protected:
    flstd::nn<std::shared_ptr<StoredDataEncryptionLowLevel>> m_store =
        StoredDataEncryptionLowLevel::GetInstance();
};

TEST_F(StoredDataEncryptionLowLevelTest, OneInstancePerProcess) {
    EXPECT_EQ(m_store.get(), StoredDataEncryptionLowLevel::GetInstance().get());
}

TEST_F(StoredDataEncryptionLowLevelTest, KeysAreAddedLookedUpAndRemovedById) {
    const uint64_t aes = m_store->CreateAESKey(false);
    const uint64_t password = m_store->CreatePasswordKey(L"pw");
    const uint64_t master = m_store->CreateWellKnownKey(0);
    EXPECT_EQ(aes + 1, password);
    EXPECT_EQ(aes + 2, master);
    EXPECT_EQ(KeyType::AES, m_store->GetKey(aes)->GetKeyType());
    EXPECT_EQ(KeyType::Password, m_store->GetKey(password)->GetKeyType());
    EXPECT_EQ(KeyType::Master, m_store->GetKey(master)->GetKeyType());
    EXPECT_TRUE(m_store->RemoveKey(password));
    EXPECT_FALSE(m_store->RemoveKey(password));
    EXPECT_FALSE(m_store->HasKey(password));
    EXPECT_EQ(nullptr, m_store->GetKey(password));
    EXPECT_TRUE(m_store->HasKey(aes));

    // Reset empties the store, but IDs are never issued again.
    StoredDataEncryptionLowLevel::ResetForTests();
    EXPECT_EQ(0u, m_store->GetKeyCount());
    EXPECT_EQ(master + 1, m_store->CreateAESKey(true));
}

TEST_F(StoredDataEncryptionLowLevelTest, OperationsOnMissingIdsReportKeyNotFound) {
    const uint64_t missing = m_store->CreateAESKey(false) + 1000;
    const uint64_t wrapper = m_store->CreateAESKey(true);
    const auto failure =
        FailureOf([&] { m_store->EncryptData(missing, BytesOf("x"), BlockCipherMode::CBC); });
    EXPECT_EQ(CryptoError::KeyNotFound, failure.code);
    EXPECT_NE(std::string::npos, failure.message.find("not found"));
    EXPECT_EQ(CryptoError::KeyNotFound,
              FailureOf([&] { m_store->DecryptData(missing, BytesOf("x"), BlockCipherMode::CBC); }).code);
    EXPECT_EQ(CryptoError::KeyNotFound,
              FailureOf([&] { m_store->ExportSecretKey(missing, wrapper, BlockCipherMode::CBC); }).code);
    EXPECT_EQ(CryptoError::KeyNotFound,
              FailureOf([&] { m_store->ExportSecretKey(wrapper, missing, BlockCipherMode::CBC); }).code);
    EXPECT_EQ(CryptoError::KeyNotFound, FailureOf([&] { m_store->ExportPublicKey(missing); }).code);
    EXPECT_EQ(CryptoError::KeyNotFound,
              FailureOf([&] { m_store->ImportKey(missing, BytesOf("x"), BlockCipherMode::CBC); }).code);
}

TEST_F(StoredDataEncryptionLowLevelTest, WrappingKeysNeverTouchData) {
    for (const uint64_t id : {m_store->CreateAESKey(true), m_store->CreatePasswordKey(L"pw")}) {
        auto failure = FailureOf([&] { m_store->EncryptData(id, BytesOf("x"), BlockCipherMode::GCM); });
        EXPECT_EQ(CryptoError::WrappingKeyUsed, failure.code);
        EXPECT_EQ("StoredDataEncryptionLowLevel::EncryptData: wrapping key used!", failure.message);
        failure = FailureOf([&] { m_store->DecryptData(id, BytesOf("x"), BlockCipherMode::GCM); });
        EXPECT_EQ(CryptoError::WrappingKeyUsed, failure.code);
        EXPECT_EQ("StoredDataEncryptionLowLevel::DecryptData: wrapping key used!", failure.message);
    }
}

TEST_F(StoredDataEncryptionLowLevelTest, FailedImportAddsNothing) {
    const uint64_t wrapper = m_store->CreateAESKey(true);
    const size_t before = m_store->GetKeyCount();
    // Valid wrapping of something that is no packed key.
    const auto garbage =
        m_store->EncryptData(m_store->CreateAESKey(false), BytesOf("no key"), BlockCipherMode::GCM);
    EXPECT_THROW(m_store->ImportKey(wrapper, garbage, BlockCipherMode::GCM), flencrypt::CryptoException);
    EXPECT_THROW(m_store->ImportKey(wrapper, BytesOf("short"), BlockCipherMode::GCM),
                 flencrypt::CryptoException);
    EXPECT_EQ(before + 1, m_store->GetKeyCount());
}

TEST_F(StoredDataEncryptionLowLevelTest, FactoryImportsOnlyAESAndRSA) {
    auto failure = FailureOf([] { StoredDataKeyFactory::ImportKey(BytesOf("1234567")); });
    EXPECT_EQ(CryptoError::InvalidKey, failure.code);
    EXPECT_EQ("StoredDataKey::GetKeyType: invalid key (no header)", failure.message);

    const flencrypt::CryptoKeyMAC mac(reinterpret_cast<const uint8_t*>("0123456789abcdef"), 16);
    failure = FailureOf([&] { StoredDataKeyFactory::ImportKey(mac.ExportKey()); });
    EXPECT_EQ(CryptoError::InvalidKey, failure.code);
    EXPECT_EQ("StoredDataKeyFactory::ImportKey: invalid keytype", failure.message);

    const auto aes = StoredDataKeyFactory::CreateAESKey(true);
    const auto imported = StoredDataKeyFactory::ImportKey(aes->ExportKey());
    EXPECT_EQ(KeyType::AES, imported->GetKeyType());
    EXPECT_TRUE(imported->IsWrappingKey());
    EXPECT_EQ(aes->ExportKey(), imported->ExportKey());
    EXPECT_EQ(
        CryptoError::FormatError,
        FailureOf([] { StoredDataKeyFactory::CreatePasswordKey(std::wstring(1, wchar_t(0xD800))); }).code);
}

TEST(StoredDataKeyStoreTest, IdsStartAtOneAndAreNeverReused) {
    StoredDataKeyStore store;
    const auto key = StoredDataKeyFactory::CreateAESKey(false);
    EXPECT_EQ(1u, store.AddKey(key));
    EXPECT_EQ(2u, store.AddKey(key));
    EXPECT_TRUE(store.RemoveKey(2));
    EXPECT_EQ(3u, store.AddKey(key));
    EXPECT_EQ(key.get(), store.GetKey(1).get());
    EXPECT_EQ(nullptr, store.GetKey(2));
    store.Clear();
    EXPECT_EQ(0u, store.GetKeyCount());
    EXPECT_EQ(4u, store.AddKey(key));
}

}  // namespace
