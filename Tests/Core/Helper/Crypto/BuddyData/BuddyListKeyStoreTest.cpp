#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "BuddyDataTestSupport.h"
#include "Core/Helper/Crypto/BuddyData/BuddyListKeyStore.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"
#include "Core/Helper/CryptoErrors/BuddyDataException.h"

namespace {

using flencrypt::BuddyDataException;
using flencrypt::BuddyListKeyStore;
using flencrypt::StoredDataEncryptionLowLevel;
using flencrypt::StoredDataKeyHandle;
using fltest::BuddyFailureOf;

class BuddyListKeyStoreTest : public fltest::CoreRuntime {
protected:
    static StoredDataKeyHandle NewKey() { return StoredDataKeyHandle::CreateKey(false, false); }
    static bool StoreHas(uint64_t id) { return StoredDataEncryptionLowLevel::GetInstance()->HasKey(id); }
};

TEST_F(BuddyListKeyStoreTest, AddGetAndTheTwoFailures) {
    BuddyListKeyStore store;
    const StoredDataKeyHandle first = NewKey();
    EXPECT_FALSE(store.Has(3));
    store.Add(3, first);
    EXPECT_TRUE(store.Has(3));
    EXPECT_EQ(first.GetKeyID(), store.Get(3).GetKeyID());

    const StoredDataKeyHandle second = NewKey();
    const auto added = BuddyFailureOf([&] { store.Add(3, second); });
    EXPECT_EQ(BuddyDataException::KeyAlreadyPresent, added.reason);
    EXPECT_EQ("BuddyListKeyStore: Trying to add existing Key", added.message);
    EXPECT_EQ(first.GetKeyID(), store.Get(3).GetKeyID());

    const auto missing = BuddyFailureOf([&] { store.Get(4); });
    EXPECT_EQ(BuddyDataException::KeyNotPresent, missing.reason);
    EXPECT_EQ("BuddyListKeyStore: key does not exist", missing.message);
    EXPECT_EQ(1u, store.Size());
}

TEST_F(BuddyListKeyStoreTest, ReplaceAndAddOrReplaceReleaseTheOldKey) {
    BuddyListKeyStore store;
    uint64_t oldId = 0;
    {
        const StoredDataKeyHandle old = NewKey();
        oldId = old.GetKeyID();
        store.Replace(9, old);  // no entry yet: inserts
    }
    EXPECT_TRUE(StoreHas(oldId));

    const StoredDataKeyHandle newer = NewKey();
    store.Replace(9, newer);
    EXPECT_EQ(newer.GetKeyID(), store.Get(9).GetKeyID());
    EXPECT_FALSE(StoreHas(oldId)) << "the store held the last handle of the replaced key";

    const StoredDataKeyHandle newest = NewKey();
    store.AddOrReplace(9, newest);
    store.AddOrReplace(10, newer);
    EXPECT_EQ(newest.GetKeyID(), store.Get(9).GetKeyID());
    EXPECT_EQ(newer.GetKeyID(), store.Get(10).GetKeyID());
    EXPECT_EQ(2u, store.Size());
}

TEST_F(BuddyListKeyStoreTest, ConcurrentAddOrReplaceOfOneIdLeavesOneEntry) {
    BuddyListKeyStore store;
    std::vector<StoredDataKeyHandle> handles;
    for (int i = 0; i < 8; ++i) handles.push_back(NewKey());

    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&store, &handles, i] {
            for (int round = 0; round < 50; ++round) store.AddOrReplace(5, handles[i]);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(1u, store.Size());
    EXPECT_TRUE(store.Get(5).IsValid());
}

}  // namespace
