#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOService.h"
#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Core/Settings/Configuration/ConfigurationHub.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/QueueIOService.h"

namespace {

using flclientstatistics::StatisticsConfiguration;
using flconfiguration::ConfigurationAdapter;
using flconfiguration::ConfigurationCommand;
using flconfiguration::ConfigurationHub;
using flhelper::StatisticsEvent;
using flhelper::StatisticsEventRegistry;
using flsettings::SettingValue;

using Bytes = std::vector<uint8_t>;

// Queues the adapter's callbacks until the test runs them, so each delivery is handled at a known point.
using fltest::QueueIOService;

void AppendEntry(Bytes& out, const Bytes& entry) {
    const auto length = static_cast<uint32_t>(entry.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
    out.insert(out.end(), entry.begin(), entry.end());
}

// One entry of the switched-off list: the inner strings, each as an entry of its own.
Bytes Entry(const std::vector<std::string>& codes) {
    Bytes inner;
    for (const auto& code : codes) AppendEntry(inner, Bytes(code.begin(), code.end()));
    return inner;
}

Bytes List(const std::vector<Bytes>& entries) {
    Bytes out;
    for (const auto& entry : entries) AppendEntry(out, entry);
    return out;
}

const std::vector<std::string> SessionCodes = {"FL", "NET", "SESS", "STAT"};

// What the registration callbacks were told.
struct Notification {
    std::string eventText;
    bool enabled;
    friend bool operator==(const Notification&, const Notification&) = default;
};

std::string Text(const StatisticsEvent& event) {
    const auto& tags = event.GetTags();
    return tags.at("N") + "-" + tags.at("L") + "-" + tags.at("G") + "-" + tags.at("E");
}

class StatisticsConfigurationTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        StatisticsConfiguration::ResetForTests();
        StatisticsEventRegistry::ResetForTests();
        m_settings = std::make_shared<flclientbase::ClientSettings>(
            L"TestClientSettings", 0, flclientbase::ClientSettings::ConverterList{},
            flsettings::RegistryView::Default, nullptr, false);
        m_hub = std::make_shared<ConfigurationHub>();
        m_io = std::make_shared<QueueIOService>();
        m_session = StatisticsEvent("FL", "NET", "SESS", "STAT");
        m_start = StatisticsEvent("FL", "NET", "STRT", "STAT");
    }

    void TearDown() override {
        m_connections.clear();
        StatisticsConfiguration::ResetForTests();
        StatisticsEventRegistry::ResetForTests();
        CoreRuntime::TearDown();
    }

    void Initialize() { StatisticsConfiguration::Initialize(m_hub, m_settings, m_io); }

    void SetClientIdSetting(int32_t value) {
        m_settings->SetValueByLogic(L"ClientIdOfSession", SettingValue(int32_t{value}));
    }

    // Delivers the list through the hub as the statistics feature's byte-array item and runs the callback.
    void Deliver(const Bytes& list) {
        ASSERT_TRUE(m_hub->HandleFeatureConfigurationCommand(ConfigurationCommand::MakeDelivery(
            StatisticsConfiguration::FeatureId, StatisticsConfiguration::DisabledEventsItem,
            flstd::ByteArrayWrapper(list.data(), list.size()), ConfigurationAdapter::KindByteArray)));
        m_io->RunAll();
    }

    bool Enabled(const StatisticsEvent& event) {
        return StatisticsConfiguration::GetInstance()->IsEventEnabled(event);
    }

    // Records every notification for the event.
    void Watch(const StatisticsEvent& event, bool notifyNow = false) {
        m_connections.push_back(StatisticsConfiguration::RegisterStatisticsEvent(
            event,
            [this](const StatisticsEvent& told, bool enabled) {
                m_told.push_back({Text(told), enabled});
            },
            notifyNow));
    }

    std::shared_ptr<flclientbase::ClientSettings> m_settings;
    std::shared_ptr<ConfigurationHub> m_hub;
    std::shared_ptr<QueueIOService> m_io;
    StatisticsEvent m_session;
    StatisticsEvent m_start;
    std::vector<flstd::SignalConnection> m_connections;
    std::vector<Notification> m_told;
};

TEST_F(StatisticsConfigurationTest, EveryEventIsOffBeforeAnyListWasApplied) {
    Initialize();
    const StatisticsEvent latest("FL", "GUI", "NEW", "ONE");
    for (const StatisticsEvent& event : {StatisticsEvent(), m_session, m_start, latest}) {
        SCOPED_TRACE(Text(event));
        EXPECT_FALSE(Enabled(event));
    }
    // Also an event numbered past everything the registry held so far.
    EXPECT_EQ(latest.GetIndex() + 1, StatisticsEventRegistry::GetCount());
    EXPECT_FALSE(Enabled(StatisticsEvent("FL", "GUI", "NEW", "TWO")));
}

TEST_F(StatisticsConfigurationTest, AListSwitchesOffTheEventsItNamesAndNoOthers) {
    Initialize();
    SetClientIdSetting(1234);
    Deliver(List({Entry(SessionCodes)}));

    EXPECT_FALSE(Enabled(m_session));
    EXPECT_TRUE(Enabled(m_start));
    EXPECT_TRUE(Enabled(StatisticsEvent()));
    // An identifier numbered after the list was applied is on until the next list.
    EXPECT_TRUE(Enabled(StatisticsEvent("FL", "GUI", "LATE", "STAT")));
}

TEST_F(StatisticsConfigurationTest, AnIdentifierNoComponentMadeIsRegisteredAndSwitchedOff) {
    Initialize();
    SetClientIdSetting(1234);
    const uint64_t before = StatisticsEventRegistry::GetCount();
    Deliver(List({Entry({"FL", "XYZ", "ABC", "DEF"})}));

    EXPECT_EQ(StatisticsEventRegistry::GetCount(), before + 1);
    const StatisticsEvent madeLater("FL", "XYZ", "ABC", "DEF");
    EXPECT_EQ(madeLater.GetIndex(), before);
    EXPECT_FALSE(Enabled(madeLater));
    EXPECT_TRUE(Enabled(m_session));
    EXPECT_TRUE(Enabled(StatisticsEvent()));
}

TEST_F(StatisticsConfigurationTest, EntriesThatNameNoUsableEventSwitchOffOnlyTheEmptyEvent) {
    StatisticsEventRegistry::Burn("FL", "CHAT", "CPR", "NCR");
    Initialize();
    SetClientIdSetting(1234);
    struct Case {
        const char* name;
        Bytes entry;
    };
    const Case cases[] = {
        {"three inner strings", Entry({"FL", "NET", "SESS"})},
        {"five inner strings", Entry({"FL", "NET", "SESS", "STAT", "X"})},
        {"no inner strings", Bytes{}},
        {"an empty code", Entry({"FL", "NET", "", "STAT"})},
        {"a burned identifier", Entry({"FL", "CHAT", "CPR", "NCR"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = StatisticsEventRegistry::GetCount();
        // Each list differs from the one before, so each is applied.
        Deliver(List({c.entry, Entry({"FL", "NET", "CASE", c.name})}));
        EXPECT_EQ(StatisticsEventRegistry::GetCount(), before + 1);  // only the marker entry is new
        EXPECT_FALSE(Enabled(StatisticsEvent()));
        EXPECT_TRUE(Enabled(m_session));
        EXPECT_TRUE(Enabled(m_start));
    }
}

TEST_F(StatisticsConfigurationTest, ALaterListSwitchesOnAgainAndTellsTheRegisteredCallbacks) {
    Initialize();
    SetClientIdSetting(1234);
    const StatisticsEvent other("FL", "GUI", "WGT", "WBD");
    Watch(other);
    Watch(m_session);
    Watch(m_start);

    Deliver(List({Entry(SessionCodes)}));
    EXPECT_FALSE(Enabled(m_session));
    // Switched-off events are not told; the others are, in the order of their numbers.
    EXPECT_EQ(m_told, (std::vector<Notification>{{"FL-NET-STRT-STAT", true}, {"FL-GUI-WGT-WBD", true}}));

    m_told.clear();
    Deliver(List({Entry({"FL", "GUI", "WGT", "WBD"})}));
    EXPECT_TRUE(Enabled(m_session));
    EXPECT_FALSE(Enabled(other));
    EXPECT_EQ(m_told, (std::vector<Notification>{{"FL-NET-SESS-STAT", true}, {"FL-NET-STRT-STAT", true}}));
}

TEST_F(StatisticsConfigurationTest, TheSameListDeliveredAgainChangesNothingAndTellsNoOne) {
    Initialize();
    SetClientIdSetting(1234);
    const Bytes first = List({Entry(SessionCodes)});
    const Bytes second = List({Entry({"FL", "NET", "STRT", "STAT"})});
    Deliver(first);
    Deliver(second);
    Watch(m_session);
    Watch(m_start);

    Deliver(second);
    EXPECT_TRUE(m_told.empty());
    EXPECT_TRUE(Enabled(m_session));
    EXPECT_FALSE(Enabled(m_start));

    // Only the last list received counts as "the same": the first one is applied again.
    Deliver(first);
    EXPECT_FALSE(Enabled(m_session));
    EXPECT_TRUE(Enabled(m_start));
    EXPECT_EQ(m_told, (std::vector<Notification>{{"FL-NET-STRT-STAT", true}}));
}

TEST_F(StatisticsConfigurationTest, MalformedListsAreLoggedAndLeaveTheBitsAsTheyWere) {
    Initialize();
    SetClientIdSetting(1234);
    Deliver(List({Entry(SessionCodes)}));
    Watch(m_session);
    Watch(m_start);

    Bytes strayBytes = List({Entry({"FL", "NET", "STRT", "STAT"})});
    strayBytes.insert(strayBytes.end(), {1, 2, 3});
    Bytes tooLong{50, 0, 0, 0};
    tooLong.resize(tooLong.size() + 10, 0x41);
    Bytes innerTooLong;
    AppendEntry(innerTooLong, Bytes{9, 0, 0, 0, 'F', 'L'});
    struct Case {
        const char* name;
        Bytes list;
        const wchar_t* line;
    };
    const Case cases[] = {
        {"three stray bytes after the last entry", strayBytes,
         L"ByteArrayHelper::ByteArrayTupleToVector(): length could not be read, bytesLeft=3"},
        {"an entry longer than the bytes left", tooLong,
         L"ByteArrayHelper::ByteArrayTupleToVector(): length (50) is larger than bytes left in buffer (10)"},
        {"an inner string longer than its entry", innerTooLong,
         L"ByteArrayHelper::ByteArrayTupleToVector(): length (9) is larger than bytes left in buffer (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fltest::LogCapture log;
        Deliver(c.list);
        // The hub's callback path reports the reader's exception as an error.
        EXPECT_TRUE(log.Contains(
            300, std::wstring(L"ConfigurationAdapter: configuration callback failed:  exception: ") + c.line))
            << log.Text();
        EXPECT_FALSE(Enabled(m_session));
        EXPECT_TRUE(Enabled(m_start));
        EXPECT_TRUE(m_told.empty());

        // The malformed list still counts as the last one received: sent again, it is not even parsed.
        log.Clear();
        Deliver(c.list);
        EXPECT_FALSE(log.Contains(c.line));
    }
}

TEST_F(StatisticsConfigurationTest, WithoutAClientIdTheListWaitsForTheClientIdSettingToChange) {
    Initialize();
    Watch(m_start);
    Deliver(List({Entry(SessionCodes)}));
    EXPECT_FALSE(Enabled(m_start));
    EXPECT_FALSE(Enabled(m_session));
    EXPECT_TRUE(m_told.empty());

    SetClientIdSetting(77);
    EXPECT_TRUE(Enabled(m_start));
    EXPECT_FALSE(Enabled(m_session));
    EXPECT_EQ(m_told, (std::vector<Notification>{{"FL-NET-STRT-STAT", true}}));

    // Applied once: later changes of the setting do nothing.
    SetClientIdSetting(78);
    SetClientIdSetting(0);
    EXPECT_EQ(m_told.size(), 1u);
}

TEST_F(StatisticsConfigurationTest, AClientIdFromTheStoreLetsTheListApplyAtOnce) {
    Initialize();
    flhelper::SetValueForClientId(m_settings, 4711, std::wstring());
    ASSERT_EQ(m_settings->GetInt(L"ClientIdOfSession"), 0);
    Deliver(List({Entry(SessionCodes)}));
    EXPECT_FALSE(Enabled(m_session));
    EXPECT_TRUE(Enabled(m_start));
}

TEST_F(StatisticsConfigurationTest, AWaitingListIsReplacedByALaterOne) {
    Initialize();
    Watch(m_session);
    Watch(m_start);
    Deliver(List({Entry(SessionCodes)}));
    Deliver(List({Entry({"FL", "NET", "STRT", "STAT"})}));
    EXPECT_FALSE(Enabled(m_session));

    SetClientIdSetting(77);
    // Only the later list is applied, and only once.
    EXPECT_TRUE(Enabled(m_session));
    EXPECT_FALSE(Enabled(m_start));
    EXPECT_EQ(m_told, (std::vector<Notification>{{"FL-NET-SESS-STAT", true}}));
}

TEST_F(StatisticsConfigurationTest, WithoutSettingsAListIsNeverApplied) {
    Initialize();
    SetClientIdSetting(1234);
    std::weak_ptr<flclientbase::ClientSettings> weak = m_settings;
    m_settings.reset();
    ASSERT_TRUE(weak.expired());
    Deliver(List({Entry(SessionCodes)}));
    EXPECT_FALSE(Enabled(m_start));
    EXPECT_FALSE(Enabled(m_session));
}

TEST_F(StatisticsConfigurationTest, RegisteringWithNotifyNowCallsBackAtOnceOnlyForAnEnabledEvent) {
    Initialize();
    // Before any list nothing is on, so nothing is told at once.
    Watch(m_start, true);
    EXPECT_TRUE(m_told.empty());

    SetClientIdSetting(1234);
    Deliver(List({Entry(SessionCodes)}));
    m_told.clear();

    Watch(m_start, true);
    EXPECT_EQ(m_told, (std::vector<Notification>{{"FL-NET-STRT-STAT", true}}));
    m_told.clear();
    Watch(m_session, true);
    EXPECT_TRUE(m_told.empty());
    Watch(m_start, false);
    EXPECT_TRUE(m_told.empty());
}

TEST_F(StatisticsConfigurationTest, ADroppedConnectionIsNoLongerTold) {
    Initialize();
    SetClientIdSetting(1234);
    Watch(m_start);
    Watch(m_start);
    m_connections.front().Disconnect();
    Deliver(List({Entry(SessionCodes)}));
    EXPECT_EQ(m_told, (std::vector<Notification>{{"FL-NET-STRT-STAT", true}}));
}

TEST_F(StatisticsConfigurationTest, WithoutAnInstanceRegisteringGivesAnEmptyConnection) {
    Initialize();
    SetClientIdSetting(1234);
    Deliver(List({Entry(SessionCodes)}));
    ASSERT_TRUE(Enabled(m_start));

    StatisticsConfiguration::ReleaseInstance();
    EXPECT_EQ(StatisticsConfiguration::GetInstance(), nullptr);  // made only once per process
    bool called = false;
    auto connection = StatisticsConfiguration::RegisterStatisticsEvent(
        m_start, [&called](const StatisticsEvent&, bool) { called = true; }, true);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_FALSE(called);
}

TEST_F(StatisticsConfigurationTest, OnlyTheFirstInitializeRegistersWithAHub) {
    Initialize();
    SetClientIdSetting(1234);
    auto otherHub = std::make_shared<ConfigurationHub>();
    StatisticsConfiguration::Initialize(otherHub, m_settings, m_io);
    EXPECT_EQ(otherHub->GetRegisteredFeatures(), std::vector<uint32_t>{});
    EXPECT_EQ(m_hub->GetRegisteredFeatures(), std::vector<uint32_t>{StatisticsConfiguration::FeatureId});

    // The instance and its adapter go with the reset; the hub then has nobody for the feature.
    StatisticsConfiguration::ResetForTests();
    EXPECT_EQ(m_hub->GetRegisteredFeatures(), std::vector<uint32_t>{});
}

TEST_F(StatisticsConfigurationTest, OnTheSharedIOServiceTheListArrivesFromAWorker) {
    StatisticsConfiguration::Initialize(m_hub, m_settings);
    SetClientIdSetting(1234);
    std::promise<Notification> told;
    auto connection = StatisticsConfiguration::RegisterStatisticsEvent(
        m_start,
        [&told](const StatisticsEvent& event, bool enabled) {
            told.set_value({Text(event), enabled});
        },
        false);
    const Bytes list = List({Entry(SessionCodes)});
    ASSERT_TRUE(m_hub->HandleFeatureConfigurationCommand(ConfigurationCommand::MakeDelivery(
        StatisticsConfiguration::FeatureId, StatisticsConfiguration::DisabledEventsItem,
        flstd::ByteArrayWrapper(list.data(), list.size()), std::nullopt)));
    auto future = told.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(future.get(), (Notification{"FL-NET-STRT-STAT", true}));
    EXPECT_FALSE(Enabled(m_session));
    connection.Disconnect();
}

}  // namespace
