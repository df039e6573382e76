#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "UsageHandlerFixture.h"

namespace {

using flguibackend::BehavioralStatistics::EventData;
using Message = statisticsevents::fl::common::BehavioralAnalyticsData;

class StatisticsUsageHandlerTest : public fltest::UsageHandlerFixture {};

struct EventCase {
    const char* name;
    EventData event;
    Message::EventType type;
    bool nonInteraction;
    std::string category;
    std::string action;
    std::string value;
    uint32_t duration;
    std::string experimentId;
    uint32_t experimentVariant;
};

TEST_F(StatisticsUsageHandlerTest, MapsEventFieldsIntoTheMessage) {
    const std::vector<EventCase> cases = {
        {"view", {1, true, "A", "B", "", 0, "", 0}, Message::View, false, "a", "b", "", 0, "", 0},
        {"event", {2, true, "A", "B", "", 0, "", 0}, Message::Event, false, "a", "b", "", 0, "", 0},
        {"timing", {3, true, "A", "B", "", 1500, "", 0}, Message::Timing, false, "a", "b", "", 1500, "", 0},
        {"type 0", {0, true, "A", "B", "", 0, "", 0}, Message::None, false, "a", "b", "", 0, "", 0},
        {"type 7", {7, true, "A", "B", "", 0, "", 0}, Message::None, false, "a", "b", "", 0, "", 0},
        {"type -1", {-1, true, "A", "B", "", 0, "", 0}, Message::None, false, "a", "b", "", 0, "", 0},
        {"not caused by the user",
         {2, false, "A", "B", "", 0, "", 0},
         Message::Event,
         true,
         "a",
         "b",
         "",
         0,
         "",
         0},
        {"user account",
         {2, true, "User-Account", "signed-in", "", 0, "", 0},
         Message::Event,
         false,
         "user-account",
         "signed-in",
         "",
         0,
         "",
         0},
        {"meeting joined",
         {2, true, "Session-Participation", "Meeting-Session-Joined", "", 0, "", 0},
         Message::Event,
         false,
         "session-participation",
         "meeting-session-joined",
         "",
         0,
         "",
         0},
        {"value lowered, other bytes kept",
         {3, true, "Time-To-Ready", "Fresh-Start-Time-To-Ready", "Network-State-Changed \xC3\x84Z9_", 2345,
          "", 0},
         Message::Timing,
         false,
         "time-to-ready",
         "fresh-start-time-to-ready",
         "network-state-changed \xC3\x84z9_",
         2345,
         "",
         0},
        {"duration 0 is none",
         {3, true, "A", "B", "", 0, "", 0},
         Message::Timing,
         false,
         "a",
         "b",
         "",
         0,
         "",
         0},
        {"experiment",
         {2, true, "A", "B", "", 0, "exp", 3},
         Message::Event,
         false,
         "a",
         "b",
         "",
         0,
         "exp",
         3},
        // The id is kept as given: only the category, action and value are lowered.
        {"experiment id kept",
         {2, true, "A", "B", "", 0, "Exp-1", 0},
         Message::Event,
         false,
         "a",
         "b",
         "",
         0,
         "Exp-1",
         0},
        {"no experiment without id",
         {2, true, "A", "B", "", 0, "", 3},
         Message::Event,
         false,
         "a",
         "b",
         "",
         0,
         "",
         0},
    };
    Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        handler->SendEvent(c.event);
        ASSERT_EQ(sent.size(), 1u);
        const Message& m = sent[0];
        EXPECT_EQ(m.event_type(), c.type);
        EXPECT_EQ(m.non_interaction(), c.nonInteraction);
        EXPECT_EQ(m.event_category(), c.category);
        EXPECT_EQ(m.event_action(), c.action);
        EXPECT_EQ(m.event_value(), c.value);
        EXPECT_EQ(m.event_duration(), c.duration);
        EXPECT_EQ(m.experiment_id(), c.experimentId);
        EXPECT_EQ(m.experiment_variant(), c.experimentVariant);
    }
}

TEST_F(StatisticsUsageHandlerTest, EveryMessageCarriesTheClientAttributesAndSettings) {
    attributes = {"de", "OSX", "Debian GNU/Linux 12", false, 2, "linux-e10"};
    Create();
    handler->SendEventValues(2, true, "A", "B", "", 0);
    SetBool(L"Always_Online", false);
    SetBool(L"useUDP", true);
    SetText(L"PublicIPCountry", L"AT");
    handler->SendExperimentEvent(2, true, "A", "C", "", 0, "exp", 3);

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sentEvents, (std::vector<std::string>{"FL-ALL-BA-STAT", "FL-ALL-BA-STAT"}));
    for (const auto& m : sent) {
        EXPECT_EQ(m.protocol_version(), "1");
        EXPECT_EQ(m.data_source(), "linux-e10");
        EXPECT_EQ(m.app_version(), "15.7.3");
        EXPECT_EQ(m.user_language(), "de");
        EXPECT_EQ(m.os(), "OSX");
        EXPECT_EQ(m.os_version(), "Debian GNU/Linux 12");
        EXPECT_EQ(m.version_build_type(), Message::InternalInsiderBuild);
        EXPECT_EQ(m.license_type(), "");
        EXPECT_EQ(m.license_features_size(), 0);
    }
    EXPECT_EQ(sent[0].geo_id(), "DE");
    EXPECT_TRUE(sent[0].auto_start());
    EXPECT_FALSE(sent[0].use_udp());
    EXPECT_EQ(sent[1].geo_id(), "AT");
    EXPECT_FALSE(sent[1].auto_start());
    EXPECT_TRUE(sent[1].use_udp());
    EXPECT_EQ(sent[1].experiment_id(), "exp");
}

TEST_F(StatisticsUsageHandlerTest, BuildTypeOutsideTheKnownKindsIsNotSent) {
    attributes.buildType = 7;
    Create();
    handler->SendEventValues(2, true, "A", "B", "", 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].version_build_type(), Message::Default);
}

struct IdentityCase {
    const char* name;
    bool hasAccount;
    uint32_t accountId;
    std::vector<uint8_t> installationId;
    bool hasGetter;
    uint32_t getterId;
    bool terminalServer;
    int32_t clientIdOfSession;
    int32_t clientIdOfTerminalUser;
    std::string userId;
    uint32_t expectedAccountId;
    std::string clientId;
    uint32_t deviceId;
};

TEST_F(StatisticsUsageHandlerTest, DerivesTheIdentifiers) {
    const std::string userIdOfOne = "Z6vdchAk8P9OCz9ML8E7xbrULQt4UdRW2I0gPRWqpFA=";
    const std::vector<IdentityCase> cases = {
        {"no account", false, 0, {0x05, 0xA0}, true, 0, false, 0, 0, "", 0, "5a0", 0},
        {"account ID 0", true, 0, {0x05, 0xA0}, true, 0, false, 0, 0, "", 0, "5a0", 0},
        {"account ID 1", true, 1, {0x05, 0xA0}, true, 0, false, 0, 0, userIdOfOne, 1, "5a0", 0},
        {"device ID from the getter",
         true,
         0,
         {0x05, 0xA0},
         true,
         0x0102,
         false,
         77,
         0,
         "",
         0,
         "7a1",
         0x0102},
        {"getter 0: ClientIdOfSession", true, 0, {0x05, 0xA0}, true, 0, false, 77, 0, "", 0, "48a0", 77},
        {"no getter: ClientIdOfSession",
         true,
         0,
         {0x05, 0xA0},
         false,
         0,
         false,
         0x0102,
         0,
         "",
         0,
         "7a1",
         0x0102},
        {"terminal server: ClientIDOfTSUser",
         true,
         0,
         {0x05, 0xA0},
         true,
         0,
         true,
         77,
         0x0102,
         "",
         0,
         "7a1",
         0x0102},
        {"bytes past the fourth reuse the device ID's bytes",
         true,
         0,
         {0, 0, 0, 0, 0, 0xFF},
         true,
         0x04030201,
         false,
         0,
         0,
         "",
         0,
         "12341fd",
         0x04030201},
        {"high device ID",
         true,
         0,
         {0xFF, 0xFF, 0xFF, 0xFF},
         true,
         0xFFFFFFFF,
         false,
         0,
         0,
         "",
         0,
         "0000",
         0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        SetInstallationId(c.installationId);
        SetInt(L"ClientIdOfSession", c.clientIdOfSession);
        SetInt(L"ClientIDOfTSUser", c.clientIdOfTerminalUser);
        attributes.terminalServer = c.terminalServer;
        Handler::ClientIdGetter getter;
        if (c.hasGetter)
            getter = [id = c.getterId](const std::shared_ptr<flsettings::ISettings>&) { return id; };
        Create(c.hasAccount ? std::make_shared<fltest::FakeAccount>(c.accountId) : nullptr, getter);

        handler->SendEventValues(2, true, "A", "B", "", 0);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].user_id(), c.userId);
        EXPECT_EQ(sent[0].account_id(), c.expectedAccountId);
        EXPECT_EQ(sent[0].client_id(), c.clientId);
        EXPECT_EQ(sent[0].device_id(), c.deviceId);
    }
}

TEST_F(StatisticsUsageHandlerTest, MissingInstallationIdIsCreatedOnceAndReused) {
    ASSERT_EQ(settings->GetByteArray(L"SUID").first, 0u);
    const auto getter = [](const std::shared_ptr<flsettings::ISettings>&) { return uint32_t{0x0102}; };
    Create(nullptr, getter);
    const auto stored = flstd::ByteArrayWrapper::FromByteArrayTuple(settings->GetByteArray(L"SUID"), true);
    ASSERT_EQ(stored.GetLength(), 16u);
    handler->SendEventValues(2, true, "A", "B", "", 0);

    // A later start over the same settings.
    handler.reset();
    Create(nullptr, getter);
    EXPECT_EQ(flstd::ByteArrayWrapper::FromByteArrayTuple(settings->GetByteArray(L"SUID"), true), stored);
    handler->SendEventValues(2, true, "A", "B", "", 0);

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].client_id(), sent[1].client_id());
    EXPECT_EQ(sent[0].client_id(), Handler::MakeClientIdText(stored, 0x0102));
    EXPECT_GE(sent[0].client_id().size(), 16u);
}

TEST_F(StatisticsUsageHandlerTest, BuffersUntilLoginAndCountryAreKnown) {
    SetBool(L"Is_Logged_In", false);
    SetText(L"PublicIPCountry", L"");
    Create();

    handler->SendEventValues(2, true, "A", "first", "", 0);
    EXPECT_TRUE(handler->IsWatchingLogin());
    EXPECT_TRUE(handler->IsWatchingCountry());
    handler->SendEventValues(2, true, "A", "second", "", 0);
    EXPECT_EQ(handler->GetBufferedEventCount(), 2u);

    // Logged in, the country still unknown: the buffer stays and the login watcher is released.
    SetBool(L"Is_Logged_In", true);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(handler->GetBufferedEventCount(), 2u);
    EXPECT_FALSE(handler->IsWatchingLogin());
    EXPECT_TRUE(handler->IsWatchingCountry());

    SetText(L"PublicIPCountry", L"DE");
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(handler->GetBufferedEventCount(), 0u);
    EXPECT_FALSE(handler->IsWatchingCountry());
    EXPECT_EQ(sent[0].geo_id(), "DE");
}

TEST_F(StatisticsUsageHandlerTest, NextEventWatchesTheLoginAgainOnlyWhileItIsMissing) {
    SetBool(L"Is_Logged_In", false);
    SetText(L"PublicIPCountry", L"");
    Create();
    handler->SendEventValues(2, true, "A", "first", "", 0);
    SetBool(L"Is_Logged_In", true);
    ASSERT_FALSE(handler->IsWatchingLogin());

    handler->SendEventValues(2, true, "A", "second", "", 0);
    EXPECT_FALSE(handler->IsWatchingLogin());

    SetBool(L"Is_Logged_In", false);
    handler->SendEventValues(2, true, "A", "third", "", 0);
    EXPECT_TRUE(handler->IsWatchingLogin());

    SetText(L"PublicIPCountry", L"DE");
    EXPECT_TRUE(sent.empty());
    SetBool(L"Is_Logged_In", true);
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(StatisticsUsageHandlerTest, EventsWaitForTheRegistrationCallback) {
    Create(nullptr, {}, /*notifyAtOnce=*/false);
    handler->SendEventValues(2, true, "A", "first", "", 0);
    handler->SendEventValues(2, true, "A", "second", "", 0);
    EXPECT_TRUE(sent.empty());
    // Only the writer is missing: no setting is watched.
    EXPECT_FALSE(handler->IsWatchingLogin());
    EXPECT_FALSE(handler->IsWatchingCountry());

    NotifyEnabled();
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"first", "second"}));
    handler->SendEventValues(2, true, "A", "third", "", 0);
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(StatisticsUsageHandlerTest, RegistrationCallbackWaitsForTheSettingsToo) {
    SetBool(L"Is_Logged_In", false);
    Create(nullptr, {}, /*notifyAtOnce=*/false);
    handler->SendEventValues(2, true, "A", "first", "", 0);
    NotifyEnabled();
    EXPECT_TRUE(sent.empty());
    SetBool(L"Is_Logged_In", true);
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"first"}));
}

TEST_F(StatisticsUsageHandlerTest, WithoutStatisticsConfigurationEverythingStaysBuffered) {
    Create(nullptr, {}, /*notifyAtOnce=*/false, /*answerEmpty=*/true);
    handler->SendEventValues(2, true, "A", "first", "", 0);
    handler->SendEventValues(2, true, "A", "second", "", 0);
    SetBool(L"Is_Logged_In", false);
    SetBool(L"Is_Logged_In", true);
    SetText(L"PublicIPCountry", L"AT");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(handler->GetBufferedEventCount(), 2u);
}

TEST_F(StatisticsUsageHandlerTest, EventsAreDroppedOnceTheSettingsAreGone) {
    Create();
    settings.reset();
    handler->SendEventValues(2, true, "A", "B", "", 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(handler->GetBufferedEventCount(), 0u);
}

TEST_F(StatisticsUsageHandlerTest, NothingHappensAfterTheHandlerIsGone) {
    SetBool(L"Is_Logged_In", false);
    SetText(L"PublicIPCountry", L"");
    Create(nullptr, {}, /*notifyAtOnce=*/false);
    handler->SendEventValues(2, true, "A", "B", "", 0);
    handler.reset();
    NotifyEnabled();
    SetBool(L"Is_Logged_In", true);
    SetText(L"PublicIPCountry", L"DE");
    EXPECT_TRUE(sent.empty());
}

}  // namespace
