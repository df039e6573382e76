#include "BuddyDataTestSupport.h"

#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <gtest/gtest.h>

#include <map>

#include "Core/Helper/Crypto/BuddyData/BuddyDataEncryption.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace fltest {
namespace {

using flencrypt::KeyMaterial;

std::map<std::string, std::string> MasterKeyEntries() {
    std::map<std::string, std::string> entries;
    for (unsigned variant = 0; variant < 2; ++variant) {
        const auto& key = BuddyTestMasterKey(variant);
        entries[KeyMaterial::StoredDataMasterKeyModulusName(variant)] =
            CryptoPP::IntToString(key.GetModulus(), 10);
        entries[KeyMaterial::StoredDataMasterKeyExponentName(variant)] =
            CryptoPP::IntToString(key.GetPublicExponent(), 10);
    }
    return entries;
}

// Only the wrapped outputs outlive the call, so they stay usable after the store is reset between tests.
TestAccount MakeAccount(const std::wstring& password, uint32_t wellKnownKey) {
    KeyMaterial::SetEntriesForTests(MasterKeyEntries());
    TestAccount account;
    account.password = password;
    flencrypt::BuddyDataEncryption::CreateAccountKeys(password, account.publicKey, account.wrappedAccountKey,
                                                      account.firstDataKey, account.escrowKey,
                                                      account.secondDataKey, wellKnownKey);
    return account;
}

}  // namespace

const CryptoPP::InvertibleRSAFunction& BuddyTestMasterKey(unsigned variant) {
    static const auto* keys = [] {
        CryptoPP::AutoSeededRandomPool pool;
        auto* pair = new CryptoPP::InvertibleRSAFunction[2];
        for (int i = 0; i < 2; ++i) pair[i].Initialize(pool, 1024, CryptoPP::Integer(65537L));
        return pair;
    }();
    return keys[variant];
}

const TestAccount& Alice() {
    static const TestAccount account = MakeAccount(L"alice's s\u00e9cret", 1);
    return account;
}

const TestAccount& Bob() {
    static const TestAccount account = MakeAccount(L"bob's secret", 0);
    return account;
}

const flstd::ByteArrayWrapper& ForeignPublicKey() {
    static const flstd::ByteArrayWrapper key =
        flencrypt::CryptoKeyRSA(true, flencrypt::RandomSource(), 1024).ExportPublicKey();
    return key;
}

void BuddyDataTest::SetUp() {
    CoreRuntime::SetUp();
    KeyMaterial::SetEntriesForTests(MasterKeyEntries());
}

BuddyFailure BuddyFailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const flencrypt::BuddyDataException& error) {
        return {error.GetReason(), error.what()};
    }
    ADD_FAILURE() << "no BuddyDataException";
    return {};
}

flstd::ByteArrayWrapper BytesOf(const std::string& text) {
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace fltest
