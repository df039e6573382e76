#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Srp/SRP.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Time/PosixTimeText.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/MockSettings.h"
#include "Core/Settings/Passwords/CMultiplePasswordHandler.h"
#include "Core/Settings/Passwords/CPermanentPasswordHandler.h"
#include "Core/Settings/Passwords/CSRPPasswordHelper.h"
#include "Core/Settings/Passwords/PasswordData.h"
#include "PasswordSettingsFixture.h"

namespace {

namespace Names = flclientbase::PasswordSettingsNames;
using flclientbase::CMultiplePasswordHandler;
using flclientbase::CPasswordValidator;
using flclientbase::CPermanentPasswordHandler;
using flclientbase::CSRPPasswordHelper;
using flclientbase::PasswordData;
using flsettings::SettingValue;

class PasswordHandlersTest : public fltest::PasswordSettingsFixture {
protected:
    void SetUp() override {
        PasswordSettingsFixture::SetUp();
        flversion::SetEditionId(10);
    }

    // The record is the SRP verifier of the password under the own identifier and its 32-byte salt.
    void ExpectRecordOf(const flstd::ByteArrayWrapper& stored, const std::wstring& password) {
        const PasswordData record = PasswordData::Deserialize(stored);
        EXPECT_EQ(record.GetSalt().GetLength(), CSRPPasswordHelper::SaltSize);
        EXPECT_EQ(record.GetVerifier(),
                  flencrypt::SRP::CreatePasswordVerifier(
                      record.GetSalt(), CSRPPasswordHelper::GetMyIdentifier(*settings), password));
        EXPECT_NE(record.GetVerifier(),
                  flencrypt::SRP::CreatePasswordVerifier(
                      record.GetSalt(), CSRPPasswordHelper::GetMyIdentifier(*settings), password + L"x"));
    }

    // A set date in the stored form: date, 'T', time, close to now.
    // The date is now, in whole seconds.
    void ExpectFreshDate(const std::wstring& date) {
        const boost::posix_time::ptime parsed = ParseTimeString(flstd::WideToUtf8(date), 'T');
        ASSERT_FALSE(parsed.is_special()) << flstd::WideToUtf8(date);
        const boost::posix_time::time_duration age = Time().UtcNow() - parsed;
        EXPECT_GE(age, boost::posix_time::seconds(0));
        EXPECT_LT(age, boost::posix_time::seconds(1));
        EXPECT_EQ(parsed.time_of_day().fractional_seconds(), 0);
    }

    void StorePermanent(const std::wstring& password) {
        CPermanentPasswordHandler handler(password, password, false, settings);
        ASSERT_TRUE(handler.StorePassword());
    }

    std::vector<std::wstring> Keys() const { return settings->GetStringVector(Names::MultiPwdMgmtIDs); }
    std::vector<flstd::ByteArrayTuple> Records() const {
        return settings->GetByteArrayVector(Names::MultiPwdMgmtPwdData);
    }
    std::vector<std::wstring> Dates() const {
        return settings->GetStringVector(Names::MultiPwdMgmtPwdDataDate);
    }

    bool StoreManaged(const std::wstring& key, const std::wstring& password) {
        CMultiplePasswordHandler handler(key, password, password, false, settings);
        return handler.StorePassword();
    }
};

// --- The SRP identifier ---------------------------------------------------------------------------------

TEST_F(PasswordHandlersTest, IdentifierIsOneRandomUuidCreatedOnceAndIndependentOfTheClientId) {
    const std::wstring identifier = CSRPPasswordHelper::GetMyIdentifier(*settings);
    EXPECT_EQ(identifier.size(), 36u);
    EXPECT_FALSE(UuidFromWString(identifier).is_nil());
    EXPECT_EQ(settings->GetString(Names::OwnSRPIdentifier), identifier);

    settings->SetValueByLogic(L"ClientID", SettingValue(int32_t{123456789}));
    EXPECT_EQ(CSRPPasswordHelper::GetMyIdentifier(*settings), identifier);

    // Another installation gets another identifier.
    auto other =
        std::make_shared<flhelper::Settings>(L"OtherSettings", 0, flhelper::Settings::ConverterList{},
                                             flsettings::RegistryView::Default, nullptr, false);
    other->RegisterProperty(Names::OwnSRPIdentifier, SettingValue(std::wstring()),
                            Names::OwnSRPIdentifierFlags);
    EXPECT_NE(CSRPPasswordHelper::GetMyIdentifier(*other), identifier);
}

TEST_F(PasswordHandlersTest, IdentifierThatCannotBeStoredIsAnErrorNotAThrowAwayValue) {
    ::testing::NiceMock<fltest::MockSettings> refusing;  // stores nothing, reads ""
    EXPECT_THROW(CSRPPasswordHelper::GetMyIdentifier(refusing), flstd::CException);
}

TEST_F(PasswordHandlersTest, EachRecordGetsAFreshSalt) {
    const PasswordData first = CSRPPasswordHelper::CreatePasswordData(*settings, L"secret");
    const PasswordData second = CSRPPasswordHelper::CreatePasswordData(*settings, L"secret");
    EXPECT_NE(first.GetSalt(), second.GetSalt());
    EXPECT_NE(first.GetVerifier(), second.GetVerifier());
}

// --- Permanent password ---------------------------------------------------------------------------------

TEST_F(PasswordHandlersTest, PermanentValidPasswordStoresItsVerifierAndDate) {
    CPermanentPasswordHandler handler(L"secret1", L"secret1", true, settings);
    const CPermanentPasswordHandler::PasswordInfo info = handler.GetPasswordInfo();
    EXPECT_TRUE(info.acceptable);
    EXPECT_EQ(info.state, CPasswordValidator::Valid);
    EXPECT_EQ(info.minimumLength, 6u);

    ASSERT_TRUE(handler.StorePassword());
    ExpectRecordOf(Stored(Names::PermanentPassword), L"secret1");
    ExpectFreshDate(settings->GetString(Names::PermanentPasswordDate));
}

TEST_F(PasswordHandlersTest, PermanentEmptyPasswordStoresAnEmptyRecord) {
    StorePermanent(L"secret1");
    settings->SetValueByLogic(Names::PermanentPasswordDate, SettingValue(std::wstring(L"old")));

    CPermanentPasswordHandler handler(L"", L"", false, settings);
    EXPECT_TRUE(handler.GetPasswordInfo().acceptable);
    ASSERT_TRUE(handler.StorePassword());
    EXPECT_TRUE(Stored(Names::PermanentPassword).IsEmpty());
    ExpectFreshDate(settings->GetString(Names::PermanentPasswordDate));
}

TEST_F(PasswordHandlersTest, PermanentPasswordInOtherStatesStoresNothing) {
    StorePermanent(L"secret1");
    const flstd::ByteArrayWrapper before = Stored(Names::PermanentPassword);
    const std::wstring dateBefore = settings->GetString(Names::PermanentPasswordDate);

    struct Row {
        const wchar_t* password;
        const wchar_t* confirmation;
        int32_t state;
        bool acceptable;
    };
    for (const Row& row : std::vector<Row>{{L"abc", L"abc", CPasswordValidator::TooShort, false},
                                           {L"abcd", L"abcx", CPasswordValidator::ConfirmationDiffers, false},
                                           {L"**********", L"", CPasswordValidator::Unchanged, true}}) {
        CPermanentPasswordHandler handler(row.password, row.confirmation, false, settings);
        EXPECT_EQ(handler.GetPasswordInfo().state, row.state);
        EXPECT_EQ(handler.GetPasswordInfo().acceptable, row.acceptable);
        EXPECT_FALSE(handler.StorePassword());
        EXPECT_EQ(Stored(Names::PermanentPassword), before);
        EXPECT_EQ(settings->GetString(Names::PermanentPasswordDate), dateBefore);
    }

    CPermanentPasswordHandler withoutSettings(L"secret2", L"secret2", false, nullptr);
    EXPECT_FALSE(withoutSettings.StorePassword());
}

// --- Managed passwords ----------------------------------------------------------------------------------

TEST_F(PasswordHandlersTest, ManagedKeyStateFollowsTheKeyList) {
    settings->SetValueByLogic(Names::MultiPwdMgmtIDs,
                              SettingValue(std::vector<std::wstring>{L"a", L"listed"}));
    struct Row {
        const wchar_t* key;
        bool withSettings;
        int32_t keyState;
    };
    for (const Row& row : std::vector<Row>{{L"", true, CMultiplePasswordHandler::EmptyKey},
                                           {L"listed", true, CMultiplePasswordHandler::ListedKey},
                                           {L"Listed", true, CMultiplePasswordHandler::NewKey},
                                           {L"new", true, CMultiplePasswordHandler::NewKey},
                                           {L"listed", false, CMultiplePasswordHandler::NoSettings}}) {
        CMultiplePasswordHandler handler(row.key, L"abcd", L"abcd", false,
                                         row.withSettings ? settings : nullptr);
        const CMultiplePasswordHandler::PasswordInfo info = handler.GetPasswordInfo();
        EXPECT_EQ(info.keyState, row.keyState) << "key '" << row.key << "'";
        EXPECT_TRUE(info.passwordPasses);
        EXPECT_EQ(info.passwordState, CPasswordValidator::Valid);
    }
    CMultiplePasswordHandler shortPassword(L"x", L"abc", L"abc", false, settings);
    EXPECT_FALSE(shortPassword.GetPasswordInfo().passwordPasses);
    EXPECT_EQ(shortPassword.GetPasswordInfo().passwordState, CPasswordValidator::TooShort);
}

TEST_F(PasswordHandlersTest, ManagedStoreListsTheKeyWithItsRecordAtTheSamePosition) {
    ASSERT_TRUE(StoreManaged(L"first", L"pass-one"));
    ASSERT_TRUE(StoreManaged(L"second", L"pass-two"));
    EXPECT_EQ(Keys(), (std::vector<std::wstring>{L"first", L"second"}));
    ASSERT_EQ(Records().size(), 2u);
    ASSERT_EQ(Dates().size(), 2u);
    ExpectRecordOf(flstd::ByteArrayWrapper::FromByteArrayTuple(Records()[0]), L"pass-one");
    ExpectRecordOf(flstd::ByteArrayWrapper::FromByteArrayTuple(Records()[1]), L"pass-two");
    ExpectFreshDate(Dates()[1]);

    // Storing under a listed key replaces its record in place.
    CMultiplePasswordHandler again(L"first", L"pass-three", L"pass-three", false, settings);
    EXPECT_EQ(again.GetKeyState(), CMultiplePasswordHandler::ListedKey);
    ASSERT_TRUE(again.StorePassword());
    EXPECT_EQ(Keys(), (std::vector<std::wstring>{L"first", L"second"}));
    ExpectRecordOf(flstd::ByteArrayWrapper::FromByteArrayTuple(Records()[0]), L"pass-three");
    ExpectRecordOf(flstd::ByteArrayWrapper::FromByteArrayTuple(Records()[1]), L"pass-two");
}

TEST_F(PasswordHandlersTest, ManagedStoreFillsShortListsUpToTheKeysPosition) {
    // A key list longer than the data (e.g. edited by hand): the new key's record lands at its own index.
    settings->SetValueByLogic(Names::MultiPwdMgmtIDs, SettingValue(std::vector<std::wstring>{L"a", L"b"}));
    ASSERT_TRUE(StoreManaged(L"c", L"pass-c"));
    EXPECT_EQ(Keys(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    ASSERT_EQ(Records().size(), 3u);
    ASSERT_EQ(Dates().size(), 3u);
    EXPECT_EQ(Records()[0].first, 0u);
    EXPECT_TRUE(Dates()[1].empty());
    ExpectRecordOf(flstd::ByteArrayWrapper::FromByteArrayTuple(Records()[2]), L"pass-c");
}

TEST_F(PasswordHandlersTest, ManagedStoreRefusesAnUnusablePasswordOrKey) {
    struct Row {
        const wchar_t* key;
        const wchar_t* password;
        const wchar_t* confirmation;
    };
    for (const Row& row : std::vector<Row>{{L"", L"pass-one", L"pass-one"},
                                           {L"k", L"", L""},
                                           {L"k", L"abc", L"abc"},
                                           {L"k", L"pass-one", L"pass-two"},
                                           {L"k", L"**********", L"**********"}}) {
        CMultiplePasswordHandler handler(row.key, row.password, row.confirmation, false, settings);
        EXPECT_FALSE(handler.StorePassword()) << "key '" << row.key << "' password '" << row.password << "'";
    }
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(Records().empty());
    CMultiplePasswordHandler withoutSettings(L"k", L"pass-one", L"pass-one", false, nullptr);
    EXPECT_FALSE(withoutSettings.StorePassword());
}

TEST_F(PasswordHandlersTest, ManagedDeleteRemovesTheKeyAndItsDataKeepingTheOthersAligned) {
    ASSERT_TRUE(StoreManaged(L"first", L"pass-one"));
    ASSERT_TRUE(StoreManaged(L"second", L"pass-two"));

    CMultiplePasswordHandler unlisted(L"other", L"", L"", false, settings);
    EXPECT_FALSE(unlisted.DeletePassword());
    EXPECT_EQ(Keys().size(), 2u);

    CMultiplePasswordHandler first(L"first", L"", L"", false, settings);
    ASSERT_TRUE(first.DeletePassword());
    EXPECT_EQ(Keys(), (std::vector<std::wstring>{L"second"}));
    ASSERT_EQ(Records().size(), 1u);
    ASSERT_EQ(Dates().size(), 1u);
    ExpectRecordOf(flstd::ByteArrayWrapper::FromByteArrayTuple(Records()[0]), L"pass-two");
    EXPECT_FALSE(first.DeletePassword());
}

}  // namespace
