#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "BuddyDataTestSupport.h"
#include "Core/Helper/Crypto/BuddyData/BuddyDataEncryption.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/BuddyDataException.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Support/RsaOaepUnwrap.h"

namespace {

using flencrypt::BlockCipherMode;
using flencrypt::BuddyDataEncryption;
using flencrypt::BuddyDataException;
using flencrypt::CryptoError;
using flencrypt::CryptoException;
using flencrypt::StoredDataEncryptionLowLevel;
using flencrypt::StoredDataKeyHandle;
using fltest::Alice;
using fltest::Bob;
using fltest::BuddyFailureOf;
using fltest::BytesOf;

class BuddyDataEncryptionTest : public fltest::BuddyDataTest {
protected:
    // An object logged in as the account: its account key imported.
    static std::unique_ptr<BuddyDataEncryption> LogIn(const fltest::TestAccount& account) {
        auto encryption = std::make_unique<BuddyDataEncryption>(account.password);
        encryption->ImportAccountKey(account.wrappedAccountKey);
        return encryption;
    }

    static size_t StoredKeys() { return StoredDataEncryptionLowLevel::GetInstance()->GetKeyCount(); }

    static std::string CryptoMessageOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const CryptoException& error) {
            return error.what();
        }
        ADD_FAILURE() << "no CryptoException";
        return {};
    }
};

// Undoes the RSA-OAEP wrapping of a master key with the test's private key.
flstd::ByteArrayWrapper UnwrapWithMasterKey(unsigned variant, const flstd::ByteArrayWrapper& wrapped) {
    return fltest::UnwrapWithRsaPrivateKey(fltest::TestMasterKey(variant), wrapped);
}

TEST_F(BuddyDataEncryptionTest, NewObjectHasOnlyTheWellKnownKeys) {
    BuddyDataEncryption encryption(Alice().password);
    EXPECT_FALSE(encryption.HasDataKey(0));
    EXPECT_FALSE(encryption.HasPublicKey(0));
    EXPECT_FALSE(encryption.GetAccountKeyHandle().IsValid());
    EXPECT_EQ(nullptr, encryption.GetAccountKey());

    // The account key is used before it is there: the stored-data layer refuses.
    EXPECT_EQ("StoredDataKeyHandle: no key set", CryptoMessageOf([&] { encryption.ExportAccountKey(); }));
    EXPECT_EQ("StoredDataKeyHandle: invalid wrapping key",
              CryptoMessageOf([&] { encryption.CreateWrappedDataKey(); }));

    encryption.ImportAccountKey(Alice().wrappedAccountKey);
    EXPECT_FALSE(encryption.ExportAccountKeyForWellKnownKey(0).IsEmpty());
    EXPECT_FALSE(encryption.ExportAccountKeyForWellKnownKey(1).IsEmpty());
    const auto failure = BuddyFailureOf([&] { encryption.ExportAccountKeyForWellKnownKey(2); });
    EXPECT_EQ(BuddyDataException::KeyNotPresent, failure.reason);
    EXPECT_EQ("BuddyListKeyStore: key does not exist", failure.message);

    // Every read of an unknown data or public key ID fails the same way.
    const auto data = BytesOf("x");
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { encryption.DecryptText(1, data); },
             [&] { encryption.DecryptData(1, data, BlockCipherMode::CBC); },
             [&] { encryption.DecryptKey(1, data, BlockCipherMode::CBC); },
             [&] { encryption.EncryptText(1, L"x"); },
             [&] { encryption.EncryptData(1, data, BlockCipherMode::CBC); },
             [&] { encryption.ExportAccountKeyForPublicKey(1); },
             [&] { encryption.ExportDataKeyForPublicKey(1, 1); },
             [&] { encryption.ExportDataKey(1); },
             [&] { encryption.GetPublicKey(1); },
         }) {
        EXPECT_EQ(BuddyDataException::KeyNotPresent, BuddyFailureOf(call).reason);
    }
}

TEST_F(BuddyDataEncryptionTest, MissingMasterKeysFailConstruction) {
    flencrypt::KeyMaterial::SetEntriesForTests({});
    EXPECT_THROW(BuddyDataEncryption encryption(L"pw"), CryptoException);
}

TEST_F(BuddyDataEncryptionTest, CreatedAccountKeysLogInAndShareData) {
    const auto& account = Alice();
    EXPECT_FALSE(account.publicKey.IsEmpty());

    // Login on one object, a second login elsewhere: both import the account key and both data keys.
    const auto first = LogIn(account);
    first->ImportDataKey(1, account.firstDataKey);
    first->ImportDataKey(2, account.secondDataKey);
    const auto second = LogIn(account);
    second->ImportDataKey(1, account.firstDataKey);
    second->ImportDataKey(2, account.secondDataKey);

    const auto plain = BytesOf("buddy list entry");
    const auto fromFirst = first->EncryptData(1, plain, BlockCipherMode::CBC);
    EXPECT_EQ(plain, second->DecryptData(1, fromFirst, BlockCipherMode::CBC));
    const auto fromSecond = second->EncryptData(2, plain, BlockCipherMode::GCM);
    EXPECT_EQ(plain, first->DecryptData(2, fromSecond, BlockCipherMode::GCM));
    // The two data keys differ.
    EXPECT_THROW(first->DecryptData(1, fromSecond, BlockCipherMode::GCM), CryptoException);

    EXPECT_EQ(L"Gr\u00fc\u00dfe, \u4e16\u754c",
              second->DecryptText(1, first->EncryptText(1, L"Gr\u00fc\u00dfe, \u4e16\u754c")));

    // The public key output is the account key's public part.
    EXPECT_EQ(account.publicKey, first->GetAccountPublicKey()->ExportPublicKey());
    EXPECT_EQ(account.publicKey, first->GetAccountKeyHandle().ExportPublicKey());
    const auto accountKey = first->GetAccountKey();
    ASSERT_NE(nullptr, accountKey);
    EXPECT_TRUE(accountKey->IsDecryptionKey());
    EXPECT_TRUE(accountKey->IsWrappingKey());

    // Another password opens nothing.
    BuddyDataEncryption stranger(L"not alice's secret");
    const size_t before = StoredKeys();
    EXPECT_THROW(stranger.ImportAccountKey(account.wrappedAccountKey), CryptoException);
    EXPECT_EQ(before, StoredKeys());
}

TEST_F(BuddyDataEncryptionTest, EscrowKeyUnwrapsWithTheChosenMasterKeyOnly) {
    const auto& account = Alice();  // escrowed to well-known key 1
    const auto packed = UnwrapWithMasterKey(1, account.escrowKey);
    ASSERT_FALSE(packed.IsEmpty());
    const flencrypt::CryptoKeyRSA recovered(packed);
    EXPECT_TRUE(recovered.IsDecryptionKey());
    EXPECT_EQ(account.publicKey, recovered.ExportPublicKey());
    EXPECT_TRUE(UnwrapWithMasterKey(0, account.escrowKey).IsEmpty());

    // The logged-in object escrows the same key on demand, to either master key.
    const auto encryption = LogIn(account);
    for (unsigned variant : {0u, 1u}) {
        const auto escrow =
            UnwrapWithMasterKey(variant, encryption->ExportAccountKeyForWellKnownKey(variant));
        ASSERT_FALSE(escrow.IsEmpty());
        EXPECT_EQ(account.publicKey, flencrypt::CryptoKeyRSA(escrow).ExportPublicKey());
    }
}

TEST_F(BuddyDataEncryptionTest, UnknownWellKnownKeyFailsBeforeAnyKeyIsMade) {
    flstd::ByteArrayWrapper publicKey, wrapped, firstData, escrow, secondData;
    const size_t before = StoredKeys();
    try {
        BuddyDataEncryption::CreateAccountKeys(L"pw", publicKey, wrapped, firstData, escrow, secondData, 2);
        ADD_FAILURE() << "no exception";
    } catch (const CryptoException& error) {
        EXPECT_EQ(CryptoError::UnknownKey, error.GetErrorCode());
    }
    EXPECT_EQ(before, StoredKeys());
    EXPECT_TRUE(publicKey.IsEmpty() && wrapped.IsEmpty() && firstData.IsEmpty() && escrow.IsEmpty() &&
                secondData.IsEmpty());
}

TEST_F(BuddyDataEncryptionTest, AccountKeyMovesToANewPassword) {
    const auto encryption = LogIn(Alice());
    encryption->ImportDataKey(4, Alice().firstDataKey);
    const auto ciphertext = encryption->EncryptData(4, BytesOf("entry"), BlockCipherMode::CBC);

    // Re-exported under the same password, and under a new one.
    for (const auto& [password, wrapped] :
         {std::pair{Alice().password, encryption->ExportAccountKey()},
          std::pair{std::wstring(L"new password"),
                    encryption->ExportAccountKeyForPassword(L"new password")}}) {
        BuddyDataEncryption later(password);
        later.ImportAccountKey(wrapped);
        later.ImportDataKey(4, encryption->ExportDataKey(4));
        EXPECT_EQ(BytesOf("entry"), later.DecryptData(4, ciphertext, BlockCipherMode::CBC));
    }
    BuddyDataEncryption oldPassword(Alice().password);
    EXPECT_THROW(oldPassword.ImportAccountKey(encryption->ExportAccountKeyForPassword(L"new password")),
                 CryptoException);
}

TEST_F(BuddyDataEncryptionTest, DataAndAccountKeysTravelToAnotherAccountsPublicKey) {
    const auto alice = LogIn(Alice());
    const auto bob = LogIn(Bob());
    alice->ImportDataKey(7, Alice().firstDataKey);
    alice->SetPublicKey(30, Bob().publicKey);
    EXPECT_TRUE(alice->HasPublicKey(30));

    // Bob unwraps Alice's data key with his own account key.
    bob->ImportDataKey(1, alice->ExportDataKeyForPublicKey(7, 30));
    const auto ciphertext = alice->EncryptData(7, BytesOf("shared group"), BlockCipherMode::EAX);
    EXPECT_EQ(BytesOf("shared group"), bob->DecryptData(1, ciphertext, BlockCipherMode::EAX));

    // Alice's account key wrapped for Bob: Bob can unwrap it, and it is Alice's key.
    const auto wrappedForBob = alice->ExportAccountKeyForPublicKey(30);
    const auto unwrapped =
        StoredDataKeyHandle::ImportKey(bob->GetAccountKeyHandle(), wrappedForBob, BlockCipherMode::CBC);
    EXPECT_EQ(Alice().publicKey, unwrapped.ExportPublicKey());

    // A public key cannot unwrap: Alice cannot import what was wrapped for Bob.
    EXPECT_THROW(alice->ImportDataKey(8, alice->ExportDataKeyForPublicKey(7, 30)), CryptoException);
    EXPECT_FALSE(alice->HasDataKey(8));
}

TEST_F(BuddyDataEncryptionTest, CreateDataKeyReplacesTheKeyOfItsId) {
    const auto alice = LogIn(Alice());
    const auto firstWrapped = alice->CreateDataKey(7);
    const auto secondWrapped = alice->CreateDataKey(7);
    EXPECT_NE(firstWrapped, secondWrapped);
    EXPECT_TRUE(alice->HasDataKey(7));

    const auto other = LogIn(Alice());
    other->ImportDataKey(1, firstWrapped);
    other->ImportDataKey(2, secondWrapped);
    const auto ciphertext = alice->EncryptData(7, BytesOf("after the second key"), BlockCipherMode::GCM);
    EXPECT_EQ(BytesOf("after the second key"), other->DecryptData(2, ciphertext, BlockCipherMode::GCM));
    EXPECT_THROW(other->DecryptData(1, ciphertext, BlockCipherMode::GCM), CryptoException);

    // The keys that are handed out but not kept.
    const auto loose = alice->CreateWrappedDataKey();
    other->ImportDataKey(3, loose);
    StoredDataKeyHandle handle;
    const auto wrappedHandle = alice->CreateDataKeyHandle(handle);
    ASSERT_TRUE(handle.IsValid());
    other->ImportDataKey(4, wrappedHandle);
    EXPECT_EQ(BytesOf("via handle"),
              other->DecryptData(4, handle.Encrypt(BytesOf("via handle"), BlockCipherMode::CBC),
                                 BlockCipherMode::CBC));
}

TEST_F(BuddyDataEncryptionTest, FailedCreateDataKeyKeepsTheOldKey) {
    BuddyDataEncryption encryption(Alice().password);
    EXPECT_THROW(encryption.CreateDataKey(7), CryptoException);  // no account key yet
    EXPECT_FALSE(encryption.HasDataKey(7));

    encryption.ImportAccountKey(Alice().wrappedAccountKey);
    encryption.ImportDataKey(7, Alice().firstDataKey);
    const auto ciphertext = encryption.EncryptData(7, BytesOf("kept"), BlockCipherMode::CBC);
    EXPECT_THROW(encryption.ImportDataKey(7, BytesOf("garbage")), CryptoException);
    EXPECT_EQ(BytesOf("kept"), encryption.DecryptData(7, ciphertext, BlockCipherMode::CBC));
}

TEST_F(BuddyDataEncryptionTest, MeetingKeyIsMadeOnceAndImportedElsewhere) {
    const auto host = LogIn(Alice());
    EXPECT_THROW(host->EncryptWithMeetingKey(BytesOf("x")), CryptoException);
    const auto wrapped = host->CreateMeetingKey();
    const auto failure = BuddyFailureOf([&] { host->CreateMeetingKey(); });
    EXPECT_EQ(BuddyDataException::KeyAlreadyPresent, failure.reason);
    EXPECT_EQ("BuddyDataEncryption::CreateMeetingKey: meeting key already set", failure.message);

    const auto guest = LogIn(Alice());
    guest->ImportMeetingKey(wrapped);
    const auto ciphertext = host->EncryptWithMeetingKey(BytesOf("meeting notes"));
    EXPECT_EQ(BytesOf("meeting notes"), guest->DecryptWithMeetingKey(ciphertext));
    EXPECT_EQ(BytesOf("reply"), host->DecryptWithMeetingKey(guest->EncryptWithMeetingKey(BytesOf("reply"))));
}

TEST_F(BuddyDataEncryptionTest, MeetingKeyCreationWithoutAccountKeyCanBeRetried) {
    BuddyDataEncryption encryption(Alice().password);
    EXPECT_THROW(encryption.CreateMeetingKey(), CryptoException);
    encryption.ImportAccountKey(Alice().wrappedAccountKey);
    EXPECT_FALSE(encryption.CreateMeetingKey().IsEmpty());
}

TEST_F(BuddyDataEncryptionTest, DecryptKeyMakesAnAesKeyOfThePlaintext) {
    const auto alice = LogIn(Alice());
    alice->ImportDataKey(1, Alice().firstDataKey);
    std::string raw(32, '\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7 + 1);
    const auto key =
        alice->DecryptKey(1, alice->EncryptData(1, BytesOf(raw), BlockCipherMode::CCM), BlockCipherMode::CCM);
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(BytesOf(raw), key->GetKeyData());
    EXPECT_FALSE(key->IsWrappingKey());

    try {
        alice->DecryptKey(1, alice->EncryptData(1, BytesOf(raw.substr(0, 16)), BlockCipherMode::CBC),
                          BlockCipherMode::CBC);
        ADD_FAILURE() << "no exception";
    } catch (const CryptoException& error) {
        EXPECT_EQ(CryptoError::InvalidKey, error.GetErrorCode());
    }
}

TEST_F(BuddyDataEncryptionTest, PublicKeysAndTheirHandles) {
    BuddyDataEncryption encryption(Alice().password);
    encryption.SetPublicKey(5, fltest::ForeignPublicKey());
    const auto key = encryption.GetPublicKey(5);
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(fltest::ForeignPublicKey(), key->ExportPublicKey());
    EXPECT_FALSE(key->IsDecryptionKey());

    // A key with its private part is no public wrapping key.
    EXPECT_THROW(encryption.SetPublicKey(
                     6, flencrypt::CryptoKeyRSA(true, flencrypt::RandomSource(), 1024).ExportKey()),
                 CryptoException);
    EXPECT_FALSE(encryption.HasPublicKey(6));

    // The handle stays in the buddy store when the key store loses the key: it is empty now.
    StoredDataEncryptionLowLevel::ResetForTests();
    EXPECT_TRUE(encryption.HasPublicKey(5));
    EXPECT_EQ(nullptr, encryption.GetPublicKey(5));
    EXPECT_EQ(BuddyDataException::KeyNotPresent, BuddyFailureOf([&] { encryption.GetPublicKey(6); }).reason);
}

TEST_F(BuddyDataEncryptionTest, ConcurrentSetPublicKeyOfOneIdLeavesOneEntry) {
    BuddyDataEncryption encryption(Alice().password);
    const auto& packed = fltest::ForeignPublicKey();
    const size_t before = StoredKeys();

    std::atomic<int> failures{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            try {
                encryption.SetPublicKey(5, packed);
            } catch (...) {
                ++failures;
            }
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(0, failures.load());
    EXPECT_TRUE(encryption.HasPublicKey(5));
    EXPECT_EQ(before + 1, StoredKeys()) << "the replaced handles released their keys";
    EXPECT_EQ(packed, encryption.GetPublicKey(5)->ExportPublicKey());
}

}  // namespace
