#include <gtest/gtest.h>

#include <atomic>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/SharedHelpers/MagicCorvaneIDs.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Management/ClientBase/IFLBaseClock.h"
#include "Core/SecureNetwork/Interface/FakeSecureNetwork.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Core/Settings/Configuration/ConfigurationHub.h"
#include "Core/StatisticsEvents/ClientStatistics/ClientStatistics.h"
#include "Core/StatisticsEvents/ClientStatistics/StatisticsWrapper.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Core/StatisticsEvents/CoreData/UUIDWrapper.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "Core/StatisticsEvents/FL/Common/FLManagerStatistics.pb.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flclientstatistics::ClientEvent;
using flclientstatistics::ClientStatisticsEvents;
using flclientstatistics::StatisticsConfiguration;
using flclientstatistics::StatisticsWrapper;
using flconfiguration::ConfigurationAdapter;
using flconfiguration::ConfigurationCommand;
using flsettings::SettingValue;
using flstatisticsevents::FLManagerStatistics;
using fltest::FakeSecureNetwork;
using Header = std::map<std::string, std::string>;

// The statistics clock of the router; its time is set by the test.
class FixedClock : public flclientbase::IFLBaseClock {
public:
    boost::posix_time::ptime GetTime() override {
        return boost::posix_time::ptime(boost::gregorian::date(2026, 3, 4), boost::posix_time::hours(5));
    }
    void Resync() override {}
};

// One event as the statistics provider reads it.
struct ProviderEvent {
    Header header;
    std::string payload;
};

uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t& at) {
    if (at + 4 > bytes.size()) throw std::runtime_error("header entry cut short");
    const uint32_t value = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                           static_cast<uint32_t>(bytes[at + 2]) << 16 |
                           static_cast<uint32_t>(bytes[at + 3]) << 24;
    at += 4;
    return value;
}

std::string ReadText(const std::vector<uint8_t>& bytes, size_t& at) {
    const uint32_t length = ReadU32(bytes, at);
    if (at + length > bytes.size()) throw std::runtime_error("header text cut short");
    std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    return text;
}

// The header's entries: an entry length, then key and value, each with its length.
Header ParseHeader(const std::vector<uint8_t>& bytes) {
    Header header;
    size_t at = 0;
    while (at < bytes.size()) {
        const uint32_t entryLength = ReadU32(bytes, at);
        const std::string key = ReadText(bytes, at);
        const std::string value = ReadText(bytes, at);
        EXPECT_EQ(entryLength, 8 + key.size() + value.size()) << key;
        header[key] = value;
    }
    return header;
}

// The events of one batch command sent to the statistics provider.
std::vector<ProviderEvent> EventsOf(const FakeSecureNetwork::Sent& sent) {
    EXPECT_EQ(sent.targetId, flhelper::MagicCorvaneIDs::StatisticsProvider);
    EXPECT_EQ(sent.command.GetCommandClass(), 35);
    EXPECT_EQ(sent.command.GetCommandType(), 1);
    std::vector<ProviderEvent> events;
    for (const auto& element : sent.command.GetParamVectorOfByteArray(0).second) {
        flhelper::BCommand event;
        EXPECT_TRUE(event.TryDeserializeByteArray(element));
        EXPECT_EQ(event.GetCommandType(), 2);
        const auto payload = event.GetParamAsBuffer(2);
        events.push_back(
            {ParseHeader(event.GetParamAsBuffer(1)), std::string(payload.begin(), payload.end())});
    }
    return events;
}

std::vector<std::string> KeysOf(const Header& header) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : header) keys.push_back(key);
    return keys;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

class StatisticsClientSetUpTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_log = std::make_unique<fltest::LogCapture>();
        m_settings = std::make_shared<flclientbase::ClientSettings>(
            L"TestClientSettings", 0, flclientbase::ClientSettings::ConverterList{},
            flsettings::RegistryView::Default, nullptr, false);
        // The configuration is applied only once the client knows its ID.
        m_settings->SetValueByLogic(L"ClientIdOfSession", SettingValue(int32_t{4711}));
        SetLoggedIn(true);
    }

    void TearDown() override {
        m_enabledConnection = {};
        m_log.reset();
        fltest::CoreRuntime::TearDown();
    }

    void SetLoggedIn(bool loggedIn) { m_settings->SetValueByLogic(L"Is_Logged_In", SettingValue(loggedIn)); }

    flhelper::Statistics::Guard Initialize(const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
                                           const std::shared_ptr<flclientbase::IFLBaseClock>& clock) {
        return flclientstatistics::InitializeClientStatistics(
            'G', Version(), m_settings, m_network, clock, m_uuid, hub, [] { return std::wstring(L"en"); });
    }

    std::unique_ptr<StatisticsWrapper> MakeWrapper(int processType) {
        return std::make_unique<StatisticsWrapper>(
            m_hub, m_uuid, m_network, m_settings, m_clock, [] { return std::wstring(L"en"); }, processType,
            Version());
    }

    static flversion::BuildVersion Version() { return flversion::BuildVersion(15, 2, 3, L"", ""); }

    // The backend delivers a list that switches no event off; returns once the configuration holds it.
    void EnableEverything() {
        auto applied = std::make_shared<std::promise<void>>();
        auto told = std::make_shared<std::atomic<bool>>(false);
        m_enabledConnection = StatisticsConfiguration::RegisterStatisticsEvent(
            Manager(),
            [applied, told](const flhelper::StatisticsEvent&, bool enabled) {
                if (enabled && !told->exchange(true)) applied->set_value();
            },
            false);
        ASSERT_TRUE(DeliverListThatSwitchesNothingOff());
        // A bound for a broken set-up only; the list is applied on the I/O service right away.
        ASSERT_EQ(applied->get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    }

    // True when an adapter took the delivery.
    bool DeliverListThatSwitchesNothingOff() {
        return m_hub->HandleFeatureConfigurationCommand(ConfigurationCommand::MakeDelivery(
            StatisticsConfiguration::FeatureId, StatisticsConfiguration::DisabledEventsItem,
            flstd::ByteArrayWrapper(), ConfigurationAdapter::KindByteArray));
    }

    static const flhelper::StatisticsEvent& Manager() {
        return ClientStatisticsEvents::Get(ClientEvent::CB_FL_MGMR);
    }

    static void SendManagerStatistics(int times) {
        for (int i = 0; i < times; ++i) flclientstatistics::SendManagerStatistics();
    }

    // Every event the fake channel received, in order.
    std::vector<ProviderEvent> ProviderEvents() const {
        std::vector<ProviderEvent> events;
        for (const auto& sent : m_network->SentCommands()) {
            for (auto& event : EventsOf(sent)) events.push_back(std::move(event));
        }
        return events;
    }

    std::unique_ptr<fltest::LogCapture> m_log;
    std::shared_ptr<flclientbase::ClientSettings> m_settings;
    std::shared_ptr<FakeSecureNetwork> m_network = std::make_shared<FakeSecureNetwork>();
    std::shared_ptr<flconfiguration::ConfigurationHub> m_hub =
        std::make_shared<flconfiguration::ConfigurationHub>();
    std::shared_ptr<FixedClock> m_clock = std::make_shared<FixedClock>();
    std::shared_ptr<flclientstatistics::UUIDWrapper> m_uuid =
        std::make_shared<flclientstatistics::UUIDWrapper>();
    flstd::SignalConnection m_enabledConnection;
};

TEST_F(StatisticsClientSetUpTest, WithoutAHubNothingReachesTheChannelAndAWarningSaysWhy) {
    flhelper::Statistics::Guard guard = Initialize(nullptr, m_clock);
    ASSERT_TRUE(guard.writer);

    SendManagerStatistics(12);
    guard.writer->Flush();

    EXPECT_EQ(m_network->SentCount(), 0u);
    EXPECT_EQ(m_log->Count(L"statistics stay off"), 1u);
    EXPECT_TRUE(m_log->Contains(
        200, L"InitializeClientStatistics(): no configuration hub given, client statistics stay off"));
}

TEST_F(StatisticsClientSetUpTest, ManagerStatisticsLeaveAsOneEventWithTheirCodesAndCoreData) {
    flhelper::Statistics::Guard guard = Initialize(m_hub, m_clock);
    EnableEverything();
    EXPECT_FALSE(m_log->Contains(L"statistics stay off"));

    flclientstatistics::SendManagerStatistics();
    guard.writer->Flush();

    ASSERT_EQ(m_network->SentCount(), 1u);
    const auto events = ProviderEvents();
    ASSERT_EQ(events.size(), 1u);
    const Header& header = events[0].header;
    EXPECT_EQ(header.at("N"), "FL");
    EXPECT_EQ(header.at("L"), "CB");
    EXPECT_EQ(header.at("G"), "FL");
    EXPECT_EQ(header.at("E"), "MGMR");
    EXPECT_EQ(header.at("P"), "G");
    EXPECT_EQ(header.at("T"), "2026-03-04T05:00:00");

    // Field 1 (the core data) comes first, field 2 set explicitly to the first kind closes the message.
    const std::string& payload = events[0].payload;
    ASSERT_GE(payload.size(), 4u);
    EXPECT_EQ(static_cast<uint8_t>(payload[0]), 0x0A);
    EXPECT_EQ(Hex(payload.substr(payload.size() - 2)), "10 01");
    FLManagerStatistics message;
    ASSERT_TRUE(message.ParseFromString(payload));
    EXPECT_TRUE(message.has_generic_information());
    EXPECT_TRUE(message.has_manager_kind());
    EXPECT_EQ(message.manager_kind(), FLManagerStatistics::MANAGER_KIND_FIRST);
    EXPECT_EQ(message.generic_information().os(), statisticsevents::fl::common::GenericCoreData::OSX);
    EXPECT_TRUE(message.unknown_fields().empty());

    // Left for the schema decoder run from outside.
    std::ofstream out(std::string(FL_CLIENT_STATISTICS_OUTPUT_DIR) + "/manager_statistics.bin",
                      std::ios::binary | std::ios::trunc);
    out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
    EXPECT_TRUE(out.good());
}

TEST_F(StatisticsClientSetUpTest, WithoutAClockEventsCarryOnlyTheirOwnCodes) {
    flhelper::Statistics::Guard guard = Initialize(m_hub, nullptr);
    EnableEverything();

    flclientstatistics::SendManagerStatistics();
    guard.writer->Flush();

    const auto events = ProviderEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(KeysOf(events[0].header), (std::vector<std::string>{"E", "G", "L", "N"}));
}

TEST_F(StatisticsClientSetUpTest, EmptySettingsOrChannelAreRefusedBeforeAnythingIsSetUp) {
    struct Case {
        const char* name;
        bool withSettings;
        bool withNetwork;
    };
    for (const Case& c : {Case{"no settings", false, true}, Case{"no secure channel", true, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(flclientstatistics::InitializeClientStatistics(
                         'G', Version(), c.withSettings ? m_settings : nullptr,
                         c.withNetwork ? m_network : nullptr, m_clock, m_uuid, m_hub, nullptr),
                     std::logic_error);
    }
    // Nothing was registered with the hub: a later set-up still makes and registers the configuration.
    EXPECT_TRUE(m_hub->GetRegisteredFeatures().empty());
    flhelper::Statistics::Guard guard = Initialize(m_hub, m_clock);
    EnableEverything();
    flclientstatistics::SendManagerStatistics();
    guard.writer->Flush();
    EXPECT_EQ(ProviderEvents().size(), 1u);
}

TEST(StatisticsWrapperProcessTypeTest, ProcessTypesMapToTheirCodes) {
    struct Case {
        int processType;
        const char* code;
    };
    const Case cases[] = {{0, "G"}, {1, "D"}, {2, "S"}, {3, ""}, {-1, ""}, {100, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.processType);
        EXPECT_EQ(StatisticsWrapper::processStringForType(c.processType), c.code);
    }
}

class StatisticsWrapperTest : public StatisticsClientSetUpTest {};

TEST_F(StatisticsWrapperTest, AWrapperOfTheDaemonTypeMarksItsEventsWithD) {
    const auto wrapper = MakeWrapper(1);
    EnableEverything();

    flclientstatistics::SendManagerStatistics();
    const auto guard = wrapper->statisticsGuardPtr();
    ASSERT_TRUE(guard);
    ASSERT_TRUE(guard->writer);
    guard->writer->Flush();

    const auto events = ProviderEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].header.at("P"), "D");
}

TEST_F(StatisticsWrapperTest, ShutdownSendsOneLastBatchOfTenAndLosesTheRest) {
    const auto wrapper = MakeWrapper(0);
    EnableEverything();
    // Queued while logged out, so no batch leaves early.
    SetLoggedIn(false);
    SendManagerStatistics(15);
    SetLoggedIn(true);
    ASSERT_EQ(m_network->SentCount(), 0u);

    wrapper->shutdown();

    const auto sent = m_network->SentCommands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].hadCompletion);
    EXPECT_EQ(EventsOf(sent[0]).size(), 10u);
    EXPECT_FALSE(wrapper->statisticsGuardPtr());
    EXPECT_FALSE(StatisticsConfiguration::GetInstance());

    // The other five are gone with the writer, and later events find no writer.
    SendManagerStatistics(11);
    EXPECT_EQ(m_network->SentCount(), 1u);
}

TEST_F(StatisticsWrapperTest, ASecondShutdownFindsNoGuardAndSendsNothing) {
    const auto wrapper = MakeWrapper(0);
    EnableEverything();
    SetLoggedIn(false);
    SendManagerStatistics(3);
    SetLoggedIn(true);

    wrapper->shutdown();
    ASSERT_EQ(m_network->SentCount(), 1u);
    wrapper->shutdown();

    EXPECT_EQ(m_network->SentCount(), 1u);
    EXPECT_FALSE(wrapper->statisticsGuardPtr());
    EXPECT_FALSE(StatisticsConfiguration::GetInstance());
}

TEST_F(StatisticsWrapperTest, ASetUpAfterShutdownSendsNothing) {
    const auto first = MakeWrapper(0);
    EnableEverything();
    first->shutdown();

    // The configuration is made once per process: the second set-up has none, whatever the hub delivers.
    const auto second = MakeWrapper(0);
    EXPECT_FALSE(StatisticsConfiguration::GetInstance());
    // Whether an adapter still takes the list does not matter: none may switch events on.
    DeliverListThatSwitchesNothingOff();
    SendManagerStatistics(11);
    const auto guard = second->statisticsGuardPtr();
    ASSERT_TRUE(guard && guard->writer);
    guard->writer->Flush();

    EXPECT_EQ(m_network->SentCount(), 0u);
}

TEST_F(StatisticsWrapperTest, TheGuardAccessorsReplaceTheGuard) {
    const auto wrapper = MakeWrapper(0);
    const auto original = wrapper->statisticsGuardPtr();
    ASSERT_TRUE(original);
    const std::weak_ptr<flhelper::IStatisticsWriter> writer = original->writer;

    auto replacement = std::make_shared<flhelper::Statistics::Guard>();
    wrapper->setStatisticsGuardPtr(replacement);
    EXPECT_EQ(wrapper->statisticsGuardPtr(), replacement);
    // The wrapper no longer keeps the writer; only the copy read before does.
    EXPECT_FALSE(writer.expired());
    EXPECT_EQ(original.use_count(), 1);

    // shutdown unregisters the guard it finds, not the one it started with.
    wrapper->shutdown();
    EXPECT_FALSE(wrapper->statisticsGuardPtr());
    EXPECT_TRUE(original->writer);
}

TEST_F(StatisticsWrapperTest, ShuttingTheLibraryDownAfterStatisticsRunsOnceInItsOwnProcess) {
    // No message may be made after the library is shut down, so this runs in a child that starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto wrapper = MakeWrapper(0);
            EnableEverything();
            flclientstatistics::SendManagerStatistics();
            wrapper->shutdown();
            StatisticsWrapper::shutdownProtobufLibrary();
            StatisticsWrapper::shutdownProtobufLibrary();
            // Ends without running the process's destructors: the I/O workers still run.
            std::_Exit(m_network->SentCount() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The manager-statistics message as the statistics provider reads it.
std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(StatisticsManagerMessageTest, TheKindIsWrittenOnlyWhenSetAlsoAtItsDefault) {
    FLManagerStatistics message;
    EXPECT_FALSE(message.has_manager_kind());
    EXPECT_EQ(message.manager_kind(), FLManagerStatistics::MANAGER_KIND_FIRST);
    EXPECT_EQ(message.SerializeAsString(), "");

    message.set_manager_kind(FLManagerStatistics::MANAGER_KIND_FIRST);
    EXPECT_EQ(Hex(message.SerializeAsString()), "10 01");
    message.set_manager_kind(FLManagerStatistics::MANAGER_KIND_SECOND);
    EXPECT_EQ(Hex(message.SerializeAsString()), "10 02");

    message.Clear();
    EXPECT_FALSE(message.has_manager_kind());
    EXPECT_EQ(message.manager_kind(), 1);
    EXPECT_EQ(message.SerializeAsString(), "");
}

TEST(StatisticsManagerMessageTest, WireInputsReadAndWriteBack) {
    struct Case {
        const char* name;
        std::string input;
        bool kindSet;
        int kind;
        size_t unknownBytes;
        const char* written;
    };
    const Case cases[] = {
        {"first kind", Bytes({0x10, 0x01}), true, 1, 0, "10 01"},
        {"second kind", Bytes({0x10, 0x02}), true, 2, 0, "10 02"},
        {"undeclared kind", Bytes({0x10, 0x07}), false, 1, 2, "10 07"},
        {"zero kind", Bytes({0x10, 0x00}), false, 1, 2, "10 00"},
        {"empty core data", Bytes({0x0A, 0x00}), false, 1, 0, "0A 00"},
        {"unknown field before the kind", Bytes({0x18, 0x05, 0x10, 0x02}), true, 2, 2, "10 02 18 05"},
        {"nothing", "", false, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FLManagerStatistics message;
        ASSERT_TRUE(message.ParseFromString(c.input));
        EXPECT_EQ(message.has_manager_kind(), c.kindSet);
        EXPECT_EQ(message.manager_kind(), c.kind);
        EXPECT_EQ(message.unknown_fields().size(), c.unknownBytes);
        EXPECT_EQ(Hex(message.SerializeAsString()), c.written);
    }
}

TEST(StatisticsManagerMessageTest, MalformedInputFailsToParse) {
    const std::string inputs[] = {Bytes({0x10}), Bytes({0x0A, 0x05, 0x08}), Bytes({0x12, 0x02, 0x00})};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(Hex(input));
        FLManagerStatistics message;
        EXPECT_FALSE(message.ParseFromString(input));
    }
}

}  // namespace
