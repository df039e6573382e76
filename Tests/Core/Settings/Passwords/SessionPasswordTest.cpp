#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "Core/Helper/Crypto/Srp/SRP.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Passwords/ApplyPasswordStrength.h"
#include "Core/Settings/Passwords/CSRPPasswordHelper.h"
#include "Core/Settings/Passwords/CheckOptionsPasswordHash.h"
#include "Core/Settings/Passwords/EnsureSessionPassword.h"
#include "Core/Settings/Passwords/PasswordData.h"
#include "PasswordSettingsFixture.h"

namespace {

namespace Names = flclientbase::PasswordSettingsNames;
using flclientbase::PasswordData;
using flsettings::SettingValue;

class SessionPasswordTest : public fltest::PasswordSettingsFixture {
protected:
    // Answers "pw<n>-<kind>" for the n-th call and remembers the kinds asked for.
    flshared::GenerateRandomPasswordFunction Generator() {
        return [this](int32_t kind) {
            kinds.push_back(kind);
            return L"pw" + std::to_wstring(kinds.size()) + L"-" + std::to_wstring(kind);
        };
    }
    flshared::WakeupCommandSender Sender() {
        return [this](uint32_t command, uint64_t value) { sent.emplace_back(command, value); };
    }

    void SetStrength(int32_t strength) {
        settings->SetValueByLogic(Names::Security_PasswordStrength, SettingValue(strength));
    }
    std::wstring StoredText() const { return settings->GetString(Names::DynamicPasswordText); }

    // The stored record is complete and made from the stored text.
    void ExpectRecordOfStoredText() {
        const PasswordData record = PasswordData::Deserialize(Stored(Names::DynamicPasswordData));
        EXPECT_EQ(record.GetSalt().GetLength(), flclientbase::CSRPPasswordHelper::SaltSize);
        EXPECT_EQ(record.GetVerifier(),
                  flencrypt::SRP::CreatePasswordVerifier(
                      record.GetSalt(), flclientbase::CSRPPasswordHelper::GetMyIdentifier(*settings),
                      StoredText()));
    }

    std::vector<int32_t> kinds;
    std::vector<std::pair<uint32_t, uint64_t>> sent;
};

TEST_F(SessionPasswordTest, NoSessionPasswordAtStrengthThree) {
    SetStrength(3);
    flshared::EnsureSessionPassword(*settings, false, Generator());
    EXPECT_TRUE(kinds.empty());
    EXPECT_TRUE(StoredText().empty());
    EXPECT_TRUE(Stored(Names::DynamicPasswordData).IsEmpty());
}

TEST_F(SessionPasswordTest, MakesATextWithACompleteRecordWhenNoneIsStored) {
    SetStrength(1);
    flshared::EnsureSessionPassword(*settings, false, Generator());
    EXPECT_EQ(kinds, std::vector<int32_t>{1});
    EXPECT_EQ(StoredText(), L"pw1-1");
    ExpectRecordOfStoredText();
}

TEST_F(SessionPasswordTest, KeepsAStoredTextUnlessToldToClearIt) {
    SetStrength(2);
    settings->SetValueByLogic(Names::DynamicPasswordText, SettingValue(std::wstring(L"kept")));
    flshared::EnsureSessionPassword(*settings, false, Generator());
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(StoredText(), L"kept");
    ExpectRecordOfStoredText();

    flshared::EnsureSessionPassword(*settings, true, Generator());
    EXPECT_EQ(StoredText(), L"pw1-2");
    ExpectRecordOfStoredText();

    // Cleared at strength 3: the session password is gone, text and record.
    SetStrength(3);
    flshared::EnsureSessionPassword(*settings, true, Generator());
    EXPECT_TRUE(StoredText().empty());
    EXPECT_TRUE(Stored(Names::DynamicPasswordData).IsEmpty());
}

TEST_F(SessionPasswordTest, SessionPasswordNeverReachesThePreferenceFilesInClear) {
    SetStrength(1);
    flshared::EnsureSessionPassword(*settings, false, [](int32_t) { return std::wstring(L"Zq7sessionpw"); });
    const std::string record = Text(Stored(Names::DynamicPasswordData));
    ASSERT_FALSE(record.empty());
    const std::string encodedRecord = flstd::WideToUtf8(
        flstd::Base64Encode(reinterpret_cast<const uint8_t*>(record.data()), record.size()));

    bool stored = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(content.str().find("Zq7sessionpw"), std::string::npos);
        EXPECT_EQ(content.str().find(encodedRecord.substr(0, 16)), std::string::npos);
        stored = stored || content.str().find("DynamicPasswordText") != std::string::npos;
    }
    EXPECT_TRUE(stored);
}

TEST_F(SessionPasswordTest, ApplyingTheStoredStrengthRenewsThePasswordAndWakesTheOtherProcess) {
    SetStrength(4);
    settings->SetValueByLogic(Names::DynamicPasswordText, SettingValue(std::wstring(L"before")));
    flshared::ApplyPasswordStrength(*settings, 4, Generator(), Sender());
    EXPECT_EQ(kinds, std::vector<int32_t>{4});
    EXPECT_EQ(StoredText(), L"pw1-4");
    ExpectRecordOfStoredText();
    EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, uint64_t>>{{22u, 4u}}));
}

TEST_F(SessionPasswordTest, ApplyingAnotherStrengthOnlyStoresIt) {
    SetStrength(1);
    settings->SetValueByLogic(Names::DynamicPasswordText, SettingValue(std::wstring(L"before")));
    flshared::ApplyPasswordStrength(*settings, 2, Generator(), Sender());
    EXPECT_EQ(settings->GetInt(Names::Security_PasswordStrength), 2);
    EXPECT_TRUE(kinds.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(StoredText(), L"before");
}

TEST(CheckOptionsPasswordHashTest, EmptyHashAcceptsOnlyTheEmptyPassword) {
    EXPECT_TRUE(flshared::CheckOptionsPasswordHash(flstd::ByteArrayWrapper(), L""));
    EXPECT_FALSE(flshared::CheckOptionsPasswordHash(flstd::ByteArrayWrapper(), L"x"));
    EXPECT_FALSE(flshared::CheckOptionsPasswordHash(flstd::ByteArrayTuple{}, L" "));
}

TEST(CheckOptionsPasswordHashTest, StoredHashAcceptsOnlyItsPassword) {
    const flstd::ByteArrayWrapper salt = fltest::PasswordSettingsFixture::Bytes("0123456789abcdef");
    const flstd::ByteArrayWrapper hash =
        flencrypt::PasswordHashPBKDF2::HashPassword("Geheim\xc3\xa4", salt, 1000, 64).ToBytes();
    struct Row {
        std::wstring password;
        bool accepted;
    };
    for (const Row& row : std::vector<Row>{{L"Geheim\u00e4", true},
                                           {L"geheim\u00e4", false},
                                           {L"Geheim", false},
                                           {L"Geheim\u00e4 ", false},
                                           {L"", false},
                                           {std::wstring(1, static_cast<wchar_t>(0xD800)), false}}) {
        EXPECT_EQ(flshared::CheckOptionsPasswordHash(hash, row.password), row.accepted);
        EXPECT_EQ(flshared::CheckOptionsPasswordHash(hash.ToByteArrayTuple(), row.password), row.accepted);
    }
}

TEST(CheckOptionsPasswordHashTest, UnreadableHashAcceptsNothing) {
    const flstd::ByteArrayWrapper garbage = fltest::PasswordSettingsFixture::Bytes("not a hash");
    EXPECT_FALSE(flshared::CheckOptionsPasswordHash(garbage, L""));
    EXPECT_FALSE(flshared::CheckOptionsPasswordHash(garbage, L"not a hash"));
}

}  // namespace

namespace {

// The session password lives in one settings object, the installation's SRP identifier in another.
TEST_F(SessionPasswordTest, VerifierIsMadeUnderTheIdentifierOfTheGivenSettings) {
    flhelper::Settings identifierSettings(L"IdentifierSettings", 0, flhelper::Settings::ConverterList{},
                                          flsettings::RegistryView::Default, nullptr, false);
    identifierSettings.RegisterProperty(Names::OwnSRPIdentifier, SettingValue(std::wstring()),
                                        Names::OwnSRPIdentifierFlags);
    const std::wstring machineIdentifier =
        flclientbase::CSRPPasswordHelper::GetMyIdentifier(identifierSettings);

    SetStrength(1);
    flshared::ApplyPasswordStrength(*settings, identifierSettings, 1, Generator(), Sender());
    const PasswordData record = PasswordData::Deserialize(Stored(Names::DynamicPasswordData));
    EXPECT_EQ(record.GetVerifier(),
              flencrypt::SRP::CreatePasswordVerifier(record.GetSalt(), machineIdentifier, StoredText()));
    // The password's own settings got no identifier of their own.
    EXPECT_TRUE(settings->GetString(Names::OwnSRPIdentifier).empty());
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
