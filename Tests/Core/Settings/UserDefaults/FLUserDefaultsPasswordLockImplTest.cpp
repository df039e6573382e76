#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsPasswordLockImpl.h"
#include "Support/LogCapture.h"
#include "UserDefaultsFixture.h"

namespace {

using flsettings::FLUserDefaultsPasswordLockImpl;
using flsettings::SettingValue;
namespace Flag = flsettings::PropertyFlag;

const wchar_t* const HashKey = FLUserDefaultsPasswordLockImpl::OptionsPasswordHashKey;

class FLUserDefaultsPasswordLockImplTest : public fltest::UserDefaultsFixture {
protected:
    void SetUp() override {
        UserDefaultsFixture::SetUp();
        first->RegisterProperty(HashKey, SettingValue(flstd::ByteArrayTuple{}), Flag::KindByteArray);
        lock = defaults->passwordLock();
        isLockedCalls = lock->observeIsLocked([this](bool state) { isLockedStates.push_back(state); }, false);
        hasPasswordCalls =
            lock->observeHasPassword([this](bool state) { hasPasswordStates.push_back(state); }, false);
    }

    // A verifier for the password as another program would have stored it.
    void StoreVerifierOf(const std::string& password) {
        const auto salt = flencrypt::RandomSource::GenerateBytes(FLUserDefaultsPasswordLockImpl::SaltLength);
        const auto hash = flencrypt::PasswordHashPBKDF2::HashPassword(
            password, salt, flencrypt::PasswordHashPBKDF2::DefaultIterations,
            flencrypt::PasswordHashPBKDF2::DefaultHashLength);
        first->SetValueByLogic(HashKey, SettingValue(hash.ToBytes().ToByteArrayTuple(true)));
    }

    flstd::ByteArrayWrapper StoredVerifier() const {
        return flstd::ByteArrayWrapper::FromByteArrayTuple(first->GetByteArray(HashKey), true);
    }

    std::shared_ptr<FLUserDefaultsPasswordLockImpl> lock;
    std::vector<bool> isLockedStates;
    std::vector<bool> hasPasswordStates;
    boost::signals2::scoped_connection isLockedCalls;
    boost::signals2::scoped_connection hasPasswordCalls;
};

TEST_F(FLUserDefaultsPasswordLockImplTest, OpenWithoutAVerifier) {
    EXPECT_FALSE(lock->hasPassword());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_EQ(lock->unlockedPassword(), std::nullopt);
    // Nothing to open against.
    EXPECT_FALSE(lock->unlockWithPassword("anything"));
    EXPECT_FALSE(lock->unlockWithPassword(""));
}

TEST_F(FLUserDefaultsPasswordLockImplTest, UnlockAcceptsOnlyTheRightPassword) {
    StoreVerifierOf("s3cret");
    EXPECT_TRUE(lock->hasPassword());
    EXPECT_TRUE(lock->isLocked());

    for (const std::string wrong : {"", "wrong", "s3cre", "s3cret "}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(lock->unlockWithPassword(wrong));
        EXPECT_TRUE(lock->isLocked());
        EXPECT_EQ(lock->unlockedPassword(), std::nullopt);
    }
    EXPECT_TRUE(isLockedStates.empty());

    EXPECT_TRUE(lock->unlockWithPassword("s3cret"));
    EXPECT_FALSE(lock->isLocked());
    EXPECT_EQ(lock->unlockedPassword(), "s3cret");
    EXPECT_EQ(isLockedStates, std::vector<bool>{false});

    lock->lock();
    EXPECT_TRUE(lock->isLocked());
    EXPECT_EQ(lock->unlockedPassword(), std::nullopt);
    EXPECT_EQ(isLockedStates, (std::vector<bool>{false, true}));
}

TEST_F(FLUserDefaultsPasswordLockImplTest, UnreadableVerifierKeepsTheLockClosed) {
    fltest::LogCapture log;
    const std::string junk = "not a verifier";
    first->SetValueByLogic(HashKey, SettingValue(flstd::ConvertStringToByteArrayTuple(junk, 0)));
    EXPECT_TRUE(lock->isLocked());
    EXPECT_FALSE(lock->unlockWithPassword("not a verifier"));
    EXPECT_TRUE(log.Contains(300,
                             L"FLUserDefaultsPasswordLockImpl: the stored options password verifier is "
                             L"unreadable"));
}

TEST_F(FLUserDefaultsPasswordLockImplTest, ChangeIsRefusedWhileLocked) {
    StoreVerifierOf("old");
    const auto before = StoredVerifier();
    EXPECT_FALSE(lock->changePassword("new"));
    EXPECT_FALSE(lock->changePassword(""));
    EXPECT_EQ(StoredVerifier(), before);
    EXPECT_TRUE(hasPasswordStates.empty());
}

TEST_F(FLUserDefaultsPasswordLockImplTest, ChangeStoresAVerifierAndKeepsTheLockOpen) {
    EXPECT_TRUE(lock->changePassword("first"));
    EXPECT_TRUE(lock->hasPassword());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_EQ(lock->unlockedPassword(), "first");
    EXPECT_EQ(hasPasswordStates, std::vector<bool>{true});

    // The stored value is a PBKDF2 verifier with a salt of 32 bytes, and only its password matches.
    const auto hash = flencrypt::PasswordHashPBKDF2::FromBytes(StoredVerifier());
    ASSERT_TRUE(hash.has_value());
    EXPECT_EQ(hash->GetSalt().GetLength(), FLUserDefaultsPasswordLockImpl::SaltLength);
    EXPECT_TRUE(hash->Verify("first"));
    EXPECT_FALSE(hash->Verify("First"));

    lock->lock();
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(lock->unlockWithPassword("first"));
}

TEST_F(FLUserDefaultsPasswordLockImplTest, TwoChangesToOneTextStoreDifferentVerifiers) {
    ASSERT_TRUE(lock->changePassword("same"));
    const auto firstVerifier = StoredVerifier();
    ASSERT_TRUE(lock->changePassword("same"));
    const auto secondVerifier = StoredVerifier();
    EXPECT_FALSE(firstVerifier == secondVerifier);
    EXPECT_FALSE(flencrypt::PasswordHashPBKDF2::FromBytes(firstVerifier)->GetSalt() ==
                 flencrypt::PasswordHashPBKDF2::FromBytes(secondVerifier)->GetSalt());
}

TEST_F(FLUserDefaultsPasswordLockImplTest, EmptyChangeRemovesThePassword) {
    StoreVerifierOf("pw");
    ASSERT_TRUE(lock->unlockWithPassword("pw"));
    EXPECT_TRUE(lock->changePassword(""));
    EXPECT_FALSE(lock->hasPassword());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_EQ(StoredVerifier().GetLength(), 0u);
    EXPECT_EQ(lock->unlockedPassword(), std::nullopt);
    EXPECT_EQ(hasPasswordStates, std::vector<bool>{false});
}

TEST_F(FLUserDefaultsPasswordLockImplTest, AVerifierChangedElsewhereClosesTheLock) {
    ASSERT_TRUE(lock->changePassword("mine"));
    StoreVerifierOf("theirs");
    EXPECT_TRUE(lock->isLocked());
    EXPECT_EQ(lock->unlockedPassword(), std::nullopt);
    EXPECT_FALSE(lock->changePassword("again"));
    EXPECT_TRUE(lock->unlockWithPassword("theirs"));
}

TEST_F(FLUserDefaultsPasswordLockImplTest, ChangeFailsWhenNoResolverKnowsTheKey) {
    auto bridge = flsettings::FLUserDefaultsImpl::Create();
    EXPECT_FALSE(bridge->passwordLock()->changePassword("pw"));
    EXPECT_FALSE(bridge->passwordLock()->hasPassword());
    EXPECT_EQ(bridge->passwordLock()->unlockedPassword(), std::nullopt);
}

TEST_F(FLUserDefaultsPasswordLockImplTest, InitialObservationGivesTheCurrentState) {
    StoreVerifierOf("pw");
    std::vector<bool> locked;
    std::vector<bool> has;
    auto a = lock->observeIsLocked([&](bool state) { locked.push_back(state); }, true);
    auto b = lock->observeHasPassword([&](bool state) { has.push_back(state); }, true);
    EXPECT_EQ(locked, std::vector<bool>{true});
    EXPECT_EQ(has, std::vector<bool>{true});
    a.disconnect();
    b.disconnect();
}

}  // namespace
