#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Application/Shared/CCurrentUserInfoMac.h"
#include "Application/Shared/DisplayNames.h"
#include "Application/Shared/StringCompare.h"
#include "Application/Translation/TranslateString.h"
#include "Core/Helper/Participant/CParticipant.h"
#include "Core/Helper/Participant/ParticipantIdentifier.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Session/ConnectParam/RecordingParticipantManager.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::ProcessInfo;
using flshared::CCurrentUserInfoMac;

class DisplayNamesTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        settings = std::make_shared<flhelper::Settings>(L"DisplayNamesTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        for (const wchar_t* name :
             {L"BuddyDisplayName", L"BuddyLoginName", L"Meeting_UserName", L"Username"}) {
            settings->RegisterProperty(name, flsettings::SettingValue(std::wstring()),
                                       flsettings::PropertyFlag::KindString);
        }
        settings->RegisterProperty(L"BuddyLoginState", flsettings::SettingValue(false),
                                   flsettings::PropertyFlag::KindBool);
        flshared::SettingsHolder::Set(settings);
    }
    void TearDown() override {
        ProcessInfo::SetUserLookupForTests({});
        flshared::SettingsHolder::ResetForTests();
        settings.reset();
        CoreRuntime::TearDown();
    }

    void Write(const wchar_t* name, const std::wstring& value) {
        flsettings::WriteSettingString(settings, name, value);
    }

    // The process owner's entry as the test wants it.
    static void OwnerEntry(const std::string& login, const std::string& gecos) {
        ProcessInfo::SetUserLookupForTests([login, gecos](uid_t) -> std::optional<ProcessInfo::UserEntry> {
            return ProcessInfo::UserEntry{login, gecos};
        });
    }

    std::shared_ptr<flhelper::Settings> settings;
};

TEST_F(DisplayNamesTest, UserDisplayName) {
    struct Case {
        const char* name;
        bool buddyLoggedIn;
        const wchar_t* buddyDisplayName;
        const wchar_t* meetingUserName;
        const char* gecos;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"administrator: the full name", false, L"", L"System Administrator", "Ada Lovelace,,,",
         L"Ada Lovelace"},
        {"full name not usable: the login name", false, L"", L"System Administrator", "--", L"ada"},
        {"no full name: the login name", false, L"", L"System Administrator", "", L"ada"},
        {"empty meeting name", false, L"", L"", "Ada Lovelace", L"Ada Lovelace"},
        {"a meeting name as it is", false, L"", L"--", "Ada Lovelace", L"--"},
        {"buddy display name", true, L"Buddy Ada", L"Meeting Ada", "Ada Lovelace", L"Buddy Ada"},
        {"buddy without display name", true, L"", L"Meeting Ada", "Ada Lovelace", L"Meeting Ada"},
        {"buddy name only while logged in", false, L"Buddy Ada", L"Meeting Ada", "", L"Meeting Ada"},
    };
    for (const Case& item : cases) {
        OwnerEntry("ada", item.gecos);
        flsettings::SetSettingValueBool(settings, L"BuddyLoginState", item.buddyLoggedIn);
        Write(L"BuddyDisplayName", item.buddyDisplayName);
        Write(L"Meeting_UserName", item.meetingUserName);
        EXPECT_EQ(CCurrentUserInfoMac::GetUserDisplayName(), item.expected) << item.name;
    }
}

TEST_F(DisplayNamesTest, UserNamesOfTheOwner) {
    OwnerEntry("ada", "Ada Lovelace,Room 1");
    const auto user = CCurrentUserInfoMac::Create();
    EXPECT_EQ(user->GetLoginName(), L"ada");
    EXPECT_EQ(user->GetFullName(), L"Ada Lovelace");
    EXPECT_EQ(user->GetAlternateName(), L"");
    EXPECT_EQ(user->GetAdditionalName(), L"");

    ProcessInfo::SetUserLookupForTests([](uid_t) { return std::optional<ProcessInfo::UserEntry>(); });
    EXPECT_EQ(user->GetLoginName(), L"");
    EXPECT_EQ(user->GetFullName(), L"");
}

TEST_F(DisplayNamesTest, UserInfo) {
    struct Case {
        bool buddyLoggedIn;
        const wchar_t* buddyDisplayName;
        const wchar_t* buddyLoginName;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {true, L"Buddy Ada", L"ada@example.invalid", L"Buddy Ada"},
        {true, L"", L"ada@example.invalid", L"ada@example.invalid"},
        {true, L"", L"", L"user"},
        {false, L"Buddy Ada", L"ada@example.invalid", L"user"},
    };
    Write(L"Username", L"user");
    for (const Case& item : cases) {
        flsettings::SetSettingValueBool(settings, L"BuddyLoginState", item.buddyLoggedIn);
        Write(L"BuddyDisplayName", item.buddyDisplayName);
        Write(L"BuddyLoginName", item.buddyLoginName);
        EXPECT_EQ(CCurrentUserInfoMac::GetUserInfo(), item.expected) << item.expected;
    }
}

TEST_F(DisplayNamesTest, WithoutSettingsTheNamesFailClearly) {
    flshared::SettingsHolder::ResetForTests();
    EXPECT_THROW(CCurrentUserInfoMac::GetUserDisplayName(), flstd::CException);
    EXPECT_THROW(CCurrentUserInfoMac::GetUserInfo(), flstd::CException);
}

TEST_F(DisplayNamesTest, UsableUserNames) {
    struct Case {
        const wchar_t* name;
        bool usable;
    };
    const Case cases[] = {
        {L"Ada", true},  {L"A.", true},    {L"--", false},       {L"A", false},
        {L"", false},    {L" .\t", false}, {L"\x01\x02", false}, {L"System Administrator", false},
        {L"- -", false},
    };
    for (const Case& item : cases) EXPECT_EQ(flshared::IsUsableUserName(item.name), item.usable) << item.name;
}

TEST_F(DisplayNamesTest, PartnerNamesComeFromTheManagerOrTheTranslatedFallback) {
    fltest::CallLog log;
    auto manager = std::make_shared<fltest::RecordingParticipantManager>(log);
    EXPECT_EQ(flshared::GetPartnerDisplayName(manager, 17, flshared::DefaultDisplayFlags), L"participant 17");
    EXPECT_EQ(flshared::GetRemotePartnerDisplayName(manager, 8), L"remote partner");
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"GetParticipantDisplayName(17,56)",
                                                       "GetRemotePartnerDisplayName(8)"}));

    const std::wstring unknown = flshared::TranslateString("IDS_UNKNOWN_REMOTE_PARTNER_NAME");
    EXPECT_EQ(flshared::GetPartnerDisplayName(nullptr, 17, 56), unknown);
    EXPECT_EQ(flshared::GetRemotePartnerDisplayName(nullptr, 56), unknown);
}

TEST_F(DisplayNamesTest, ParticipantOrder) {
    const auto make = [](uint64_t id, uint32_t roles, const std::wstring& name) {
        auto participant = std::make_shared<flhelper::CParticipant>(flhelper::ParticipantIdentifier(id));
        participant->SetRoles(roles);
        participant->SetName(name);
        return participant;
    };
    const flshared::StringCompare comparer(std::locale::classic(), flshared::StringCompare::ModeLess);
    const auto presenter = make(1, 1, L"Zoe");
    const auto organizerA = make(2, 4, L"Anna");
    const auto organizerB = make(3, 4, L"Bert");
    const auto spectator = make(4, 2, L"Anna");
    struct Case {
        const char* name;
        std::shared_ptr<flhelper::CParticipant> a;
        std::shared_ptr<flhelper::CParticipant> b;
        bool before;
    };
    const Case cases[] = {
        {"role flag 1 first", presenter, organizerA, true},
        {"not before role flag 1", organizerA, presenter, false},
        {"role flag 1 on both", presenter, make(5, 1, L"Adam"), false},
        {"equal flags by name", organizerA, organizerB, true},
        {"equal flags by name, reversed", organizerB, organizerA, false},
        {"higher flags first", organizerB, spectator, true},
        {"lower flags later", spectator, organizerA, false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(flshared::ParticipantDisplayOrder(comparer, *item.a, *item.b), item.before) << item.name;
    }
    EXPECT_EQ(organizerA->GetData(), L"Anna");
}

}  // namespace
