#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/StatisticsEvents/CoreData/DefaultHeader.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsTestDoubles.h"
#include "Support/CoreRuntime.h"

namespace {

using coredatatest::CapturingWriter;
using coredatatest::FakeClock;
using coredatatest::YesFilter;
using flclientstatistics::DefaultHeader;
using flhelper::StatisticsTags;
using flsettings::SettingValue;

const boost::posix_time::ptime kClockTime(boost::gregorian::date(2024, 3, 5),
                                          boost::posix_time::hours(14) + boost::posix_time::minutes(7) +
                                              boost::posix_time::seconds(9) +
                                              boost::posix_time::milliseconds(250));

class StatisticsHeaderTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        ResetStatistics();
        flversion::SetEditionId(10);
        m_clock->time = kClockTime;
        m_settings = NewSettings(true);
        m_guard = flhelper::StatisticsHandler::Set(m_writer, m_filter);
    }
    void TearDown() override {
        flhelper::StatisticsHandler::Unregister(m_guard);
        ResetStatistics();
        fltest::CoreRuntime::TearDown();
    }

    static void ResetStatistics() {
        flhelper::StatisticsHandler::ResetForTests();
        flhelper::StatisticsEventRegistry::ResetForTests();
        flclientstatistics::GenericStatisticsWriter::ResetForTests();
    }

    // In memory; a machine-domain storage is the one place a stored "UseTestMasterKeys" is trusted.
    static std::shared_ptr<flclientbase::ClientSettings> NewSettings(bool machineDomainStorage) {
        return std::make_shared<flclientbase::ClientSettings>(
            L"TestClientSettings", 0, flhelper::Settings::ConverterList{}, flsettings::RegistryView::Default,
            nullptr, machineDomainStorage);
    }

    // Installs the header made now and sends one event through the statistics hand-over; the tags the
    // writer got.
    StatisticsTags SendWithHeader(char processType = 'G') {
        flhelper::StatisticsHandler::Register(
            DefaultHeader::Get(processType, m_settings, m_version, m_clock));
        return SendEvent();
    }
    StatisticsTags SendEvent() {
        const size_t before = m_writer->Events().size();
        flhelper::SendStatisticsEvent(flhelper::StatisticsEvent("FL", "NET", "SESS", "STAT"),
                                      statisticsevents::fl::common::GenericCoreData());
        const auto events = m_writer->Events();
        EXPECT_EQ(events.size(), before + 1);
        return events.empty() ? StatisticsTags() : events.back().tags;
    }

    // The keys besides the event's own four codes.
    static std::set<std::string> HeaderKeys(const StatisticsTags& tags) {
        std::set<std::string> keys;
        for (const auto& [key, value] : tags) {
            if (key != "N" && key != "L" && key != "G" && key != "E") keys.insert(key);
        }
        return keys;
    }

    std::shared_ptr<flclientbase::ClientSettings> m_settings;
    std::shared_ptr<FakeClock> m_clock = std::make_shared<FakeClock>();
    flversion::BuildVersion m_version{15, 2, 3, L"", ""};
    std::shared_ptr<CapturingWriter> m_writer = std::make_shared<CapturingWriter>();
    std::shared_ptr<YesFilter> m_filter = std::make_shared<YesFilter>();
    flhelper::Statistics::Guard m_guard;
};

TEST_F(StatisticsHeaderTest, SettingsDecideWhichKeysTheHeaderHas) {
    struct Case {
        const char* description;
        std::wstring debugText;
        bool testMasterKeys;
        bool testAutomation;
        bool clockHasTime;
        std::set<std::string> keys;
    };
    const std::set<std::string> debugKeys = {"P", "T", "__DEBUG", "__CORVANEID", "__OS", "__M"};
    const std::vector<Case> cases = {
        {"debug text and test master keys", L"x", true, false, true, debugKeys},
        {"debug text without test master keys", L"x", false, false, true, {"P", "T"}},
        {"test master keys without debug text", L"", true, false, true, {"P", "T"}},
        {"test automation without debug", L"", false, true, true, {"P", "T", "__D"}},
        {"debug and test automation",
         L"x",
         true,
         true,
         true,
         {"P", "T", "__DEBUG", "__CORVANEID", "__OS", "__M", "__D"}},
        {"clock without a time", L"", false, false, false, {"P"}},
        {"clock without a time, debug",
         L"x",
         true,
         false,
         false,
         {"P", "__DEBUG", "__CORVANEID", "__OS", "__M"}},
        {"nothing set", L"", false, false, true, {"P", "T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        m_settings = NewSettings(true);
        m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(c.debugText));
        m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(c.testMasterKeys));
        m_settings->SetValueByLogic(L"EnableTestAutomation", SettingValue(c.testAutomation));
        m_clock->time = c.clockHasTime ? kClockTime : boost::posix_time::ptime();
        const StatisticsTags tags = SendWithHeader();
        EXPECT_EQ(HeaderKeys(tags), c.keys);
        // The event's own codes are always there.
        EXPECT_EQ(tags.at("N"), "FL");
        EXPECT_EQ(tags.at("E"), "STAT");
    }
}

TEST_F(StatisticsHeaderTest, DebugAndQaKeysHoldTheirValues) {
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring(L"x")));
    m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(true));
    m_settings->SetValueByLogic(L"EnableTestAutomation", SettingValue(true));
    const StatisticsTags tags = SendWithHeader('G');
    EXPECT_EQ(tags.at("P"), "G");
    EXPECT_EQ(tags.at("__DEBUG"), "x");
    EXPECT_EQ(tags.at("__OS"), "OSX");
    // The build version text, a blank and the edition code.
    EXPECT_EQ(tags.at("__M"), "15.2.3 BK");
    EXPECT_EQ(tags.at("__CORVANEID"), "0");
    EXPECT_EQ(tags.at("__D"), "QA");
}

TEST_F(StatisticsHeaderTest, VersionKeyCarriesTheExtraTextOfTheBuildVersion) {
    m_version = flversion::BuildVersion(15, 8, 3, L" Beta", "abc");
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring(L"x")));
    m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(true));
    EXPECT_EQ(SendWithHeader().at("__M"), "15.8.3 Beta BK");
}

TEST_F(StatisticsHeaderTest, TimeHasSixFractionDigitsOnlyWhenTheFractionIsNotZero) {
    struct Case {
        boost::posix_time::ptime time;
        std::string expected;
    };
    const boost::posix_time::ptime whole(boost::gregorian::date(2024, 3, 5),
                                         boost::posix_time::time_duration(14, 7, 9));
    const std::vector<Case> cases = {
        {kClockTime, "2024-03-05T14:07:09.250000"},
        {whole, "2024-03-05T14:07:09"},
        {whole + boost::posix_time::microseconds(1), "2024-03-05T14:07:09.000001"},
    };
    flhelper::StatisticsHandler::Register(DefaultHeader::Get('G', m_settings, m_version, m_clock));
    for (const Case& c : cases) {
        // The clock is read for every event, not once.
        m_clock->time = c.time;
        EXPECT_EQ(SendEvent().at("T"), c.expected);
    }
    m_clock->time = boost::posix_time::ptime(boost::posix_time::pos_infin);
    EXPECT_EQ(SendEvent().count("T"), 0u);
}

TEST_F(StatisticsHeaderTest, WithoutAClockTheHeaderHasNoTime) {
    flhelper::StatisticsHandler::Register(DefaultHeader::Get('D', m_settings, m_version, nullptr));
    EXPECT_EQ(HeaderKeys(SendEvent()), std::set<std::string>{"P"});
}

TEST_F(StatisticsHeaderTest, DebugClientIdIsReadAnewWithoutTheCache) {
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring(L"x")));
    m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(true));
    flhelper::StatisticsHandler::Register(DefaultHeader::Get('G', m_settings, m_version, m_clock));
    EXPECT_EQ(SendEvent().at("__CORVANEID"), "0");
    m_settings->SetValueByLogic(L"ClientIdOfSession", SettingValue(int32_t{555}));
    EXPECT_EQ(SendEvent().at("__CORVANEID"), "555");
    // The current client ID wins over the session's.
    // IDs above 2^31 are kept as unsigned numbers.
    flhelper::SetValueForClientId(m_settings, static_cast<int32_t>(UINT32_C(4000000000)), L"");
    EXPECT_EQ(SendEvent().at("__CORVANEID"), "4000000000");
    // Unlike the core data's cache, the header follows the settings back to none.
    flhelper::SetValueForClientId(m_settings, 0, L"");
    m_settings->SetValueByLogic(L"ClientIdOfSession", SettingValue(int32_t{0}));
    EXPECT_EQ(SendEvent().at("__CORVANEID"), "0");
}

TEST_F(StatisticsHeaderTest, DebugDecisionIsMadeOnceWhenTheHeaderIsMade) {
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring(L"x")));
    m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(true));
    flhelper::StatisticsHandler::Register(DefaultHeader::Get('G', m_settings, m_version, m_clock));
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring(L"y")));
    EXPECT_EQ(SendEvent().at("__DEBUG"), "y");
    m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(false));
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring()));
    const StatisticsTags tags = SendEvent();
    EXPECT_EQ(tags.count("__OS"), 1u);
    EXPECT_EQ(tags.at("__DEBUG"), "");
}

TEST_F(StatisticsHeaderTest, NoDebugDecisionIsMadeOnceToo) {
    flhelper::StatisticsHandler::Register(DefaultHeader::Get('G', m_settings, m_version, m_clock));
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring(L"x")));
    m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(true));
    m_settings->SetValueByLogic(L"EnableTestAutomation", SettingValue(true));
    EXPECT_EQ(HeaderKeys(SendEvent()), (std::set<std::string>{"P", "T"}));
}

TEST_F(StatisticsHeaderTest, TestMasterKeysStoredOutsideTheMachineDomainDoNotMakeDebugMode) {
    // A user-writable storage cannot switch a client into debug statistics.
    m_settings = NewSettings(false);
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring(L"x")));
    m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(true));
    EXPECT_EQ(HeaderKeys(SendWithHeader()), (std::set<std::string>{"P", "T"}));
}

TEST_F(StatisticsHeaderTest, SettingsThatAreGoneLeaveTheirKeysOut) {
    m_settings->SetValueByLogic(L"ClientStatisticsDebug", SettingValue(std::wstring(L"x")));
    m_settings->SetValueByLogic(L"UseTestMasterKeys", SettingValue(true));
    m_settings->SetValueByLogic(L"EnableTestAutomation", SettingValue(true));
    flhelper::StatisticsHandler::Register(DefaultHeader::Get('G', m_settings, m_version, m_clock));
    m_settings.reset();
    // Debug mode stays decided; only the keys read from the settings go.
    EXPECT_EQ(HeaderKeys(SendEvent()), (std::set<std::string>{"P", "T", "__OS", "__M", "__D"}));
    // Made without settings: neither debug nor test automation.
    EXPECT_EQ(HeaderKeys(SendWithHeader()), (std::set<std::string>{"P", "T"}));
}

}  // namespace
