#include "BuddyDataTestSupport.h"

#include <gtest/gtest.h>

#include "Core/Helper/Crypto/BuddyData/BuddyDataEncryption.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Support/TestMasterKeys.h"

namespace fltest {
namespace {

using flencrypt::KeyMaterial;

// Only the wrapped outputs outlive the call, so they stay usable after the store is reset between tests.
TestAccount MakeAccount(const std::wstring& password, uint32_t wellKnownKey) {
    KeyMaterial::SetEntriesForTests(TestMasterKeyEntries());
    TestAccount account;
    account.password = password;
    flencrypt::BuddyDataEncryption::CreateAccountKeys(password, account.publicKey, account.wrappedAccountKey,
                                                      account.firstDataKey, account.escrowKey,
                                                      account.secondDataKey, wellKnownKey);
    return account;
}

}  // namespace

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
    KeyMaterial::SetEntriesForTests(TestMasterKeyEntries());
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
