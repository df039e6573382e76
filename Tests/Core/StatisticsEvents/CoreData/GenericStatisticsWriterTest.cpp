#include <gtest/gtest.h>

#include <array>
#include <boost/uuid/uuid.hpp>
#include <cwchar>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "Core/StatisticsEvents/CoreData/IUUIDReader.h"
#include "SampleEvent.pb.h"
#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsTestDoubles.h"
#include "Support/CoreRuntime.h"

namespace {

using coredatatest::CapturingWriter;
using coredatatest::LocaleEnvironment;
using coredatatest::YesFilter;
using flclientstatistics::GenericStatisticsWriter;
using flsettings::SettingValue;
using statisticsevents::fl::common::GenericCoreData;

// A UUID reader with a UUID the test chooses.
class FixedUuidReader : public flclientstatistics::IUUIDReader {
public:
    explicit FixedUuidReader(const boost::uuids::uuid& uuid) : m_uuid(uuid) {}
    boost::uuids::uuid GetUUID() const override { return m_uuid; }

private:
    boost::uuids::uuid m_uuid;
};

boost::uuids::uuid CountingUuid() {
    boost::uuids::uuid uuid{};
    for (size_t i = 0; i < uuid.size(); ++i) uuid.data[i] = static_cast<uint8_t>(i);
    return uuid;
}

class StatisticsCoreDataTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        ResetStatistics();
        flversion::SetEditionId(10);
        m_settings = std::make_shared<flclientbase::ClientSettings>(
            L"TestClientSettings", 0, flhelper::Settings::ConverterList{}, flsettings::RegistryView::Default,
            nullptr, true);
    }
    void TearDown() override {
        ResetStatistics();
        fltest::CoreRuntime::TearDown();
    }

    static void ResetStatistics() {
        flhelper::StatisticsHandler::ResetForTests();
        flhelper::StatisticsEventRegistry::ResetForTests();
        GenericStatisticsWriter::ResetForTests();
    }

    // The set-up of client statistics, in its order.
    void SetUpState() {
        GenericStatisticsWriter::SetSettingsPtr(m_settings);
        GenericStatisticsWriter::SetBuildVersion(flversion::BuildVersion(15, 2, 3, L"", ""));
        GenericStatisticsWriter::SetLanguageFunction([] { return std::wstring(L"fr"); });
        GenericStatisticsWriter::SetUUIDReader(std::make_shared<FixedUuidReader>(CountingUuid()));
    }

    void SetSessionId(int32_t id) { m_settings->SetValueByLogic(L"ClientIdOfSession", SettingValue(id)); }

    std::shared_ptr<flclientbase::ClientSettings> m_settings;
    LocaleEnvironment m_environment;
};

TEST_F(StatisticsCoreDataTest, FillsEveryFieldFromStatePlatformAndSettings) {
    m_environment.Set("LANG", "de_DE.UTF-8");
    m_settings->SetValueByLogic(L"PublicIPCountry", SettingValue(std::wstring(L"DE")));
    SetSessionId(987);
    SetUpState();

    const GenericCoreData data = flclientstatistics::CreateGenericCoreData();
    EXPECT_EQ(data.corvane_id(), 987u);
    EXPECT_EQ(data.os(), GenericCoreData::OSX);
    EXPECT_EQ(static_cast<int>(data.os()), 3);
    EXPECT_EQ(data.os_identifier().rfind("OSX", 0), 0u) << data.os_identifier();
    EXPECT_GT(data.os_identifier().size(), 4u);
    EXPECT_EQ(data.os_identifier().back(), 'i');
    EXPECT_EQ(data.fl_lang(), "fr");
    EXPECT_EQ(data.os_language(), "de");
    EXPECT_EQ(data.settings_uuid(), "000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(data.country_code(), "DE");
    ASSERT_TRUE(data.has_ferrolink_version());
    EXPECT_EQ(data.ferrolink_version().major_version(), 15u);
    EXPECT_EQ(data.ferrolink_version().minor_version(), 2u);
    EXPECT_EQ(data.ferrolink_version().release(), 3u);
    EXPECT_EQ(data.ferrolink_version().module(), "BK");
    EXPECT_EQ(data.ferrolink_version().working_mode_size(), 0);
    // Nothing of this client fills these.
    EXPECT_EQ(data.account_id(), 0u);
    EXPECT_EQ(data.account_session_id(), 0u);
    EXPECT_EQ(static_cast<int>(data.machine_license()), 0);
    EXPECT_EQ(static_cast<int>(data.account_license()), 0);
}

TEST_F(StatisticsCoreDataTest, LanguageAndCountryFollowTheLocaleEnvironment) {
    struct Case {
        const char* lang;
        const char* expectedLanguage;
    };
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", "de"},
        {nullptr, "en"},
        {"C.UTF-8", "en"},
        {"pt_BR", "pt"},
    };
    SetUpState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang == nullptr ? "no locale variable" : c.lang);
        if (c.lang == nullptr) {
            ::unsetenv("LANG");
        } else {
            m_environment.Set("LANG", c.lang);
        }
        EXPECT_EQ(flclientstatistics::CreateGenericCoreData().os_language(), c.expectedLanguage);
    }
    m_environment.Set("LANG", "C.UTF-8");
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().os_country(), "");
}

TEST_F(StatisticsCoreDataTest, MissingStateLeavesItsFieldsOut) {
    // Nothing set up: no settings, no language function, no UUID reader, no build version.
    const GenericCoreData data = flclientstatistics::CreateGenericCoreData();
    EXPECT_EQ(data.corvane_id(), 0u);
    EXPECT_EQ(data.fl_lang(), "");
    EXPECT_EQ(data.settings_uuid(), "");
    EXPECT_EQ(data.country_code(), "");
    EXPECT_EQ(data.os(), GenericCoreData::OSX);
    // A version part built before the build version was stored holds zeros, and keeps them.
    EXPECT_EQ(data.ferrolink_version().major_version(), 0u);
    SetUpState();
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().ferrolink_version().major_version(), 0u);
}

TEST_F(StatisticsCoreDataTest, SettingsThatAreGoneLeaveTheirFieldsOut) {
    m_settings->SetValueByLogic(L"PublicIPCountry", SettingValue(std::wstring(L"DE")));
    SetUpState();
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().country_code(), "DE");
    m_settings.reset();
    const GenericCoreData data = flclientstatistics::CreateGenericCoreData();
    EXPECT_EQ(data.country_code(), "");
    EXPECT_EQ(data.settings_uuid(), "000102030405060708090a0b0c0d0e0f");
}

TEST_F(StatisticsCoreDataTest, UuidIsWrittenAsLowerCaseDigitsInByteOrder) {
    boost::uuids::uuid uuid{};
    const std::array<uint8_t, 16> bytes = {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89,
                                           0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
    std::copy(bytes.begin(), bytes.end(), uuid.begin());
    GenericStatisticsWriter::SetUUIDReader(std::make_shared<FixedUuidReader>(uuid));
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().settings_uuid(),
              "abcdef0123456789fedcba9876543210");
    GenericStatisticsWriter::SetUUIDReader(nullptr);
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().settings_uuid(), "");
}

TEST_F(StatisticsCoreDataTest, ClientIdIsCachedOnceKnown) {
    SetUpState();
    EXPECT_FALSE(GenericStatisticsWriter::GetCachedClientId());
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().corvane_id(), 0u);
    EXPECT_FALSE(GenericStatisticsWriter::GetCachedClientId());

    // The change handler caches the new ID at once, before any core data is made.
    SetSessionId(1234);
    EXPECT_EQ(GenericStatisticsWriter::GetCachedClientId(), 1234u);
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().corvane_id(), 1234u);

    SetSessionId(0);
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().corvane_id(), 1234u);

    // Another non-zero ID replaces it; the current client ID wins over the session's.
    SetSessionId(77);
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().corvane_id(), 77u);
    flhelper::SetValueForClientId(m_settings, 5555, L"");
    EXPECT_EQ(flclientstatistics::CreateGenericCoreData().corvane_id(), 5555u);
}

TEST_F(StatisticsCoreDataTest, EitherClientIdSettingChangeRefreshesTheCache) {
    struct Case {
        const wchar_t* changedSetting;
    };
    for (const Case& c : {Case{L"ClientIdOfSession"}, Case{L"ClientIDOfTSUser"}}) {
        SCOPED_TRACE(std::string(c.changedSetting, c.changedSetting + std::wcslen(c.changedSetting)));
        GenericStatisticsWriter::ResetForTests();
        flhelper::ResetClientIdStoreForTests();
        SetSessionId(0);
        GenericStatisticsWriter::SetSettingsPtr(m_settings);
        // The current client ID arrives without a settings signal; only a refresh finds it.
        flhelper::SetValueForClientId(m_settings, 4321, L"");
        EXPECT_FALSE(GenericStatisticsWriter::GetCachedClientId());
        m_settings->SetValueByLogic(c.changedSetting, SettingValue(int32_t{1}));
        EXPECT_EQ(GenericStatisticsWriter::GetCachedClientId(), 4321u);
    }
}

TEST_F(StatisticsCoreDataTest, NewSettingsDropTheConnectionsToTheOldOnes) {
    SetUpState();
    auto other = std::make_shared<flclientbase::ClientSettings>(
        L"OtherClientSettings", 0, flhelper::Settings::ConverterList{}, flsettings::RegistryView::Default,
        nullptr, true);
    GenericStatisticsWriter::SetSettingsPtr(other);
    SetSessionId(99);
    EXPECT_FALSE(GenericStatisticsWriter::GetCachedClientId());
    other->SetValueByLogic(L"ClientIdOfSession", SettingValue(int32_t{100}));
    EXPECT_EQ(GenericStatisticsWriter::GetCachedClientId(), 100u);
}

TEST_F(StatisticsCoreDataTest, VersionPartIsBuiltOncePerProcess) {
    SetUpState();
    const GenericCoreData first = flclientstatistics::CreateGenericCoreData();
    GenericStatisticsWriter::SetBuildVersion(flversion::BuildVersion(16, 0, 0, L"", ""));
    flversion::SetEditionId(11);
    const GenericCoreData second = flclientstatistics::CreateGenericCoreData();
    EXPECT_EQ(second.ferrolink_version().SerializeAsString(), first.ferrolink_version().SerializeAsString());
    EXPECT_EQ(second.ferrolink_version().major_version(), 15u);
    EXPECT_EQ(second.ferrolink_version().module(), "BK");
}

TEST_F(StatisticsCoreDataTest, SendEventPutsTheCoreDataIntoTheEvent) {
    auto writer = std::make_shared<CapturingWriter>();
    // The hand-over holds both only weakly.
    auto filter = std::make_shared<YesFilter>();
    auto guard = flhelper::StatisticsHandler::Set(writer, filter);
    SetSessionId(42);
    SetUpState();

    coredatatest::SampleEvent event;
    event.set_value(7);
    // Whatever the message held in the field is replaced.
    event.mutable_generic_information()->set_account_id(5);
    GenericStatisticsWriter::SendEvent(flhelper::StatisticsEvent("FL", "NET", "SESS", "STAT"), event);

    const auto events = writer->Events();
    ASSERT_EQ(events.size(), 1u);
    coredatatest::SampleEvent sent;
    ASSERT_TRUE(sent.ParseFromString(events[0].payload));
    EXPECT_EQ(sent.value(), 7u);
    EXPECT_EQ(sent.generic_information().corvane_id(), 42u);
    EXPECT_EQ(sent.generic_information().account_id(), 0u);
    EXPECT_EQ(sent.generic_information().settings_uuid(), "000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(events[0].tags.at("E"), "STAT");
    flhelper::StatisticsHandler::Unregister(guard);
}

// Leaves the serialised core data beside the test program, for a decoding check with the schema compiler.
TEST_F(StatisticsCoreDataTest, SerialisedCoreDataReadsBack) {
    m_settings->SetValueByLogic(L"PublicIPCountry", SettingValue(std::wstring(L"DE")));
    SetSessionId(1234);
    SetUpState();
    const GenericCoreData data = flclientstatistics::CreateGenericCoreData();
    const std::string bytes = data.SerializeAsString();
    GenericCoreData parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(parsed.SerializeAsString(), bytes);
    EXPECT_EQ(parsed.settings_uuid(), "000102030405060708090a0b0c0d0e0f");

    std::ofstream out(std::string(FL_CORE_DATA_OUTPUT_DIR) + "/generic_core_data.bin",
                      std::ios::binary | std::ios::trunc);
    out << bytes;
    EXPECT_TRUE(out.good());
}

}  // namespace
