#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Management/ClientBase/Bridging/SharedPointerContainer.h"
#include "Core/Management/ClientBase/Wrappers/MultiplePasswordError.h"
#include "Core/Management/ClientBase/Wrappers/MultiplePasswordHandlerWrapper.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Passwords/CMultiplePasswordHandler.h"
#include "Core/Settings/Passwords/CPasswordValidator.h"
#include "Core/Settings/Passwords/PasswordSettingsFixture.h"
#include "Support/LogCapture.h"

namespace {

namespace Names = flclientbase::PasswordSettingsNames;
using flclientbase::CMultiplePasswordHandler;
using flclientbase::CPasswordValidator;
using flclientbase::MultiplePasswordError;
using flclientbase::MultiplePasswordHandlerWrapper;
using flclientbase::SharedPointerContainer;
using flsettings::SettingValue;

constexpr int64_t NoError = -100;  // a code no operation produces: the error was left untouched

class MultiplePasswordHandlerWrapperTest : public fltest::PasswordSettingsFixture {
protected:
    void SetUp() override {
        PasswordSettingsFixture::SetUp();
        flversion::SetEditionId(10);
        settings->RegisterProperty(L"Always_Online", SettingValue(false), flsettings::PropertyFlag::KindBool);
        wrapper = MultiplePasswordHandlerWrapper(SharedPointerContainer(
            std::static_pointer_cast<void>(std::shared_ptr<flsettings::ISettings>(settings))));
    }

    std::vector<std::wstring> Keys() const { return settings->GetStringVector(Names::MultiPwdMgmtIDs); }

    void SetAlwaysOnline(bool on) { settings->SetValueByLogic(L"Always_Online", SettingValue(on)); }

    // The operation's answer and the error it wrote (NoError when it wrote none).
    struct Outcome {
        bool done;
        int64_t code;
        std::string description;
    };
    Outcome Add(const std::string& password, const std::string& key) {
        MultiplePasswordError error(NoError);
        const bool done = wrapper.addAdditionalPermanentPassword(password, key, &error);
        return {done, error.code(), error.code() == NoError ? "" : error.localizedDescription()};
    }
    Outcome Delete(const std::string& key) {
        MultiplePasswordError error(NoError);
        const bool done = wrapper.deleteAdditionalPermanentPasswordForKey(key, &error);
        return {done, error.code(), error.code() == NoError ? "" : error.localizedDescription()};
    }

    MultiplePasswordHandlerWrapper wrapper;
};

TEST_F(MultiplePasswordHandlerWrapperTest, SettingsPointerComesFromTheContainer) {
    EXPECT_EQ(wrapper.settingsPtr().get(), static_cast<flsettings::ISettings*>(settings.get()));
    EXPECT_EQ(MultiplePasswordHandlerWrapper().settingsPtr(), nullptr);
    EXPECT_EQ(MultiplePasswordHandlerWrapper(SharedPointerContainer()).settingsPtr(), nullptr);
}

TEST_F(MultiplePasswordHandlerWrapperTest, AddRefusalsCarryTheirCodeAndText) {
    ASSERT_TRUE(Add("first-pass", "taken").done);
    struct Case {
        const char* what;
        std::string password;
        std::string key;
        bool alwaysOnline;
        int64_t code;
        const char* description;
    };
    const std::vector<Case> cases = {
        {"empty key", "abcdef", "", false, 1, "Invalid argument"},
        {"key with a password", "abcdef", "taken", false, 2, "Password already set for key"},
        {"short password", "abc", "new", false, 3, "Password too short"},
        {"short for the strict check", "abcde", "new", true, 3, "Password too short"},
        {"empty password", "", "new", false, 1, "Invalid argument"},
        {"unchanged placeholder", "**********", "new", false, 0, "Unknown error"},
        {"key no UTF-8", "abcdef", "k\xc3", false, 1, "Invalid argument"},
        {"password no UTF-8", "abcd\xff", "new", false, 1, "Invalid argument"},
        // The key is checked before the password.
        {"empty key and short password", "ab", "", false, 1, "Invalid argument"},
    };
    for (const Case& c : cases) {
        SetAlwaysOnline(c.alwaysOnline);
        const Outcome outcome = Add(c.password, c.key);
        EXPECT_FALSE(outcome.done) << c.what;
        EXPECT_EQ(outcome.code, c.code) << c.what;
        EXPECT_EQ(outcome.description, c.description) << c.what;
    }
    EXPECT_EQ(Keys(), std::vector<std::wstring>{L"taken"});
}

TEST_F(MultiplePasswordHandlerWrapperTest, AddStoresAVerifierUnderTheKey) {
    SetAlwaysOnline(true);
    const Outcome outcome = Add("abcdef", "Schlüssel");
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.code, NoError);
    EXPECT_EQ(Keys(), std::vector<std::wstring>{L"Schl\u00fcssel"});
    EXPECT_TRUE(wrapper.hasAdditionalPermanentPasswordForKey("Schlüssel"));

    // The record is the handler's verifier form: the password is in it neither as UTF-8 nor as wide text.
    const std::vector<flstd::ByteArrayTuple> records =
        settings->GetByteArrayVector(Names::MultiPwdMgmtPwdData);
    ASSERT_EQ(records.size(), 1u);
    const std::string record = Text(flstd::ByteArrayWrapper::FromByteArrayTuple(records[0]));
    const std::wstring widePassword = L"abcdef";
    const std::string wideBytes(reinterpret_cast<const char*>(widePassword.data()),
                                widePassword.size() * sizeof(wchar_t));
    EXPECT_FALSE(record.empty());
    EXPECT_EQ(record.find("abcdef"), std::string::npos);
    EXPECT_EQ(record.find(wideBytes), std::string::npos);
}

TEST_F(MultiplePasswordHandlerWrapperTest, DeleteRemovesOnlyAListedKey) {
    ASSERT_TRUE(Add("pass-one", "one").done);
    ASSERT_TRUE(Add("pass-two", "two").done);

    const Outcome missing = Delete("three");
    EXPECT_FALSE(missing.done);
    EXPECT_EQ(missing.code, 4);
    EXPECT_EQ(missing.description, "Password not found for key");
    const Outcome otherCase = Delete("ONE");
    EXPECT_EQ(otherCase.code, 4);
    const Outcome empty = Delete("");
    EXPECT_EQ(empty.code, 1);
    EXPECT_EQ(empty.description, "Invalid argument");
    EXPECT_EQ(Delete("\xfe").code, 1);
    EXPECT_EQ(Keys(), (std::vector<std::wstring>{L"one", L"two"}));

    const Outcome deleted = Delete("one");
    EXPECT_TRUE(deleted.done);
    EXPECT_EQ(deleted.code, NoError);
    EXPECT_EQ(Keys(), std::vector<std::wstring>{L"two"});
    EXPECT_EQ(settings->GetByteArrayVector(Names::MultiPwdMgmtPwdData).size(), 1u);
    EXPECT_EQ(Delete("one").code, 4);

    // A deleted key takes a new password again.
    EXPECT_TRUE(Add("pass-new", "one").done);
}

TEST_F(MultiplePasswordHandlerWrapperTest, LookupIsExactAndCaseSensitive) {
    settings->SetValueByLogic(Names::MultiPwdMgmtIDs,
                              SettingValue(std::vector<std::wstring>{L"Key", L"b c"}));
    struct Case {
        const char* key;
        bool listed;
    };
    for (const Case& c : std::vector<Case>{{"Key", true},
                                           {"key", false},
                                           {"KEY", false},
                                           {"Ke", false},
                                           {"Key ", false},
                                           {"b c", true},
                                           {"bc", false},
                                           {"", false}}) {
        EXPECT_EQ(wrapper.hasAdditionalPermanentPasswordForKey(c.key), c.listed) << "'" << c.key << "'";
    }
}

TEST_F(MultiplePasswordHandlerWrapperTest, WithoutSettingsEveryOperationAnswersNoAndLeavesTheErrorAlone) {
    settings->SetValueByLogic(Names::MultiPwdMgmtIDs, SettingValue(std::vector<std::wstring>{L"listed"}));
    for (MultiplePasswordHandlerWrapper& bare :
         std::vector<MultiplePasswordHandlerWrapper>(2, MultiplePasswordHandlerWrapper())) {
        MultiplePasswordError error(NoError);
        EXPECT_FALSE(bare.addAdditionalPermanentPassword("abcdef", "new", &error));
        EXPECT_FALSE(bare.addAdditionalPermanentPassword("abcdef", "", &error));
        EXPECT_FALSE(bare.deleteAdditionalPermanentPasswordForKey("listed", &error));
        EXPECT_FALSE(bare.hasAdditionalPermanentPasswordForKey("listed"));
        EXPECT_EQ(error, MultiplePasswordError(NoError));
    }
    // A container that holds nothing is no settings either.
    wrapper.setSettings(SharedPointerContainer());
    MultiplePasswordError error(NoError);
    EXPECT_FALSE(wrapper.addAdditionalPermanentPassword("abcdef", "new", &error));
    EXPECT_EQ(error.code(), NoError);
    EXPECT_EQ(Keys(), std::vector<std::wstring>{L"listed"});
}

TEST_F(MultiplePasswordHandlerWrapperTest, RefusalWithoutAnErrorPointerStillRefuses) {
    EXPECT_FALSE(wrapper.addAdditionalPermanentPassword("abc", "key", nullptr));
    EXPECT_FALSE(wrapper.deleteAdditionalPermanentPasswordForKey("key", nullptr));
    EXPECT_TRUE(wrapper.addAdditionalPermanentPassword("abcdef", "key", nullptr));
    EXPECT_TRUE(wrapper.deleteAdditionalPermanentPasswordForKey("key", nullptr));
    EXPECT_TRUE(Keys().empty());
}

TEST_F(MultiplePasswordHandlerWrapperTest, PasswordsNeverReachTheLog) {
    fltest::LogCapture log;
    ASSERT_TRUE(Add("Secret-Pass-1", "k1").done);
    EXPECT_EQ(Add("Secret-Pass-2", "k1").code, 2);
    EXPECT_EQ(Add("Sec", "k2").code, 3);
    ASSERT_TRUE(Delete("k1").done);
    for (const char* secret : {"Secret-Pass-1", "Secret-Pass-2", "Sec"})
        EXPECT_EQ(log.Count(std::string(secret)), 0u) << secret;
}

TEST(MultiplePasswordErrorTest, StateAndCodeTables) {
    struct Row {
        int64_t code;
        const char* description;
    };
    const std::vector<std::pair<int32_t, Row>> keyStates = {
        {CMultiplePasswordHandler::NoSettings, {0, "Unknown error"}},
        {CMultiplePasswordHandler::NewKey, {4, "Password not found for key"}},
        {CMultiplePasswordHandler::EmptyKey, {1, "Invalid argument"}},
        {CMultiplePasswordHandler::ListedKey, {2, "Password already set for key"}},
        {7, {0, "Unknown error"}},
    };
    for (const auto& [state, row] : keyStates) {
        const MultiplePasswordError error = MultiplePasswordHandlerWrapper::errorForKeyValidity(state);
        EXPECT_EQ(error.code(), row.code) << "key state " << state;
        EXPECT_EQ(error.localizedDescription(), row.description) << "key state " << state;
    }
    const std::vector<std::pair<int32_t, int64_t>> passwordStates = {
        {CPasswordValidator::Valid, 0},
        {CPasswordValidator::Unchanged, 0},
        {CPasswordValidator::Empty, 1},
        {CPasswordValidator::TooShort, 3},
        {CPasswordValidator::ConfirmationDiffers, 0},
        {0, 0}};
    for (const auto& [state, code] : passwordStates)
        EXPECT_EQ(MultiplePasswordHandlerWrapper::errorForPasswordValidity(state).code(), code)
            << "password state " << state;

    const std::vector<Row> codes = {
        {0, "Unknown error"},      {1, "Invalid argument"},           {2, "Password already set for key"},
        {3, "Password too short"}, {4, "Password not found for key"}, {5, "Unknown error"},
        {-1, "Unknown error"}};
    for (const Row& row : codes) {
        const MultiplePasswordError error = MultiplePasswordHandlerWrapper::errorForErrorCode(row.code);
        EXPECT_EQ(error.code(), row.code);
        EXPECT_EQ(error.localizedDescription(), row.description) << row.code;
        EXPECT_EQ(error.domain(),
                  flbranding::FLBranding::domainIdentifier() + ".MultiplePasswordErrorDomain");
    }
}

}  // namespace
