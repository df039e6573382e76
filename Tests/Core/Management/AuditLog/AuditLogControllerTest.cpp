#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Management/AuditLog/AuditLogAlwaysActivation.h"
#include "Core/Management/AuditLog/AuditLogController.h"
#include "Core/Management/AuditLog/AuditLogTestDoubles.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Support/CoreRuntime.h"

namespace {

using flauditlog::AuditLogController;
using flauditlog::SessionAuditLogData;
using fltest::FakeAuditLogSource;
using fltest::RecordingAuditLogWriter;
using fltest::SwitchableAuditLogActivation;
using ::testing::ElementsAre;

const std::wstring ClientIdKey = flclientbase::ClientSettingsKeys::ClientIdOfSession;

SessionAuditLogData MakeRecord() {
    boost::uuids::uuid session{};
    session.data[0] = 0x11;
    const uint8_t data[] = {1, 2, 3};
    return SessionAuditLogData(session, {}, {}, flstd::ByteArrayWrapper(data, sizeof data),
                               L"2024-03-05T10:20:30");
}

// Collects the results a record's done callback receives.
struct DoneLog {
    flauditlog::AuditLogDoneCallback Callback() {
        return [this](bool stored) { results.push_back(stored); };
    }
    std::vector<bool> results;
};

class AuditLogControllerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        settings = std::make_shared<flhelper::Settings>(L"AuditLogTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        settings->RegisterProperty(ClientIdKey, flsettings::SettingValue(int32_t{0}),
                                   flsettings::PropertyFlag::KindInt32);
    }
    void TearDown() override {
        settings.reset();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<AuditLogController> MakeController(AuditLogController::Writers writers,
                                                       bool active = true) {
        activation->active.Set(active);
        return AuditLogController::Create(settings, activation, source, std::move(writers));
    }

    std::shared_ptr<flhelper::Settings> settings;
    std::shared_ptr<SwitchableAuditLogActivation> activation =
        std::make_shared<SwitchableAuditLogActivation>();
    std::shared_ptr<FakeAuditLogSource> source = std::make_shared<FakeAuditLogSource>();
    DoneLog done;
};

TEST_F(AuditLogControllerTest, WithoutWritersAnActiveRecordIsAnsweredTrueAtOnce) {
    const auto controller = MakeController({});
    source->Deliver(MakeRecord(), done.Callback());
    EXPECT_THAT(done.results, ElementsAre(true));
}

TEST_F(AuditLogControllerTest, AnInactiveControllerDropsTheRecordWithoutAnswer) {
    const auto writer = std::make_shared<RecordingAuditLogWriter>(true);
    const auto controller = MakeController({writer}, false);
    source->Deliver(MakeRecord(), done.Callback());
    EXPECT_FALSE(controller->IsActive());
    EXPECT_TRUE(writer->records.empty());
    EXPECT_TRUE(done.results.empty());
}

TEST_F(AuditLogControllerTest, TheActiveFlagFollowsTheActivation) {
    const auto writer = std::make_shared<RecordingAuditLogWriter>(true);
    const auto controller = MakeController({writer}, false);
    std::vector<std::pair<bool, bool>> changes;
    const auto connection = controller->ActiveProperty().Connect(
        [&](const bool& before, const bool& after) { changes.emplace_back(before, after); }, false);

    activation->active.Set(true);
    activation->active.Set(true);
    source->Deliver(MakeRecord(), done.Callback());
    activation->text.Set(L"someone");

    EXPECT_TRUE(controller->IsActive());
    EXPECT_THAT(changes, ElementsAre(std::make_pair(false, true)));
    EXPECT_THAT(done.results, ElementsAre(true));
    EXPECT_EQ(controller->ActivationTextProperty().Get(), L"someone");
}

TEST_F(AuditLogControllerTest, WritersRunInOrderAndAFailureIsPassedOnWithoutStoppingTheChain) {
    std::vector<std::string> journal;
    const auto first = std::make_shared<RecordingAuditLogWriter>(false, &journal, "first");
    const auto second = std::make_shared<RecordingAuditLogWriter>(true, &journal, "second");
    const auto controller = MakeController({first, second});

    const SessionAuditLogData record = MakeRecord();
    source->Deliver(record, done.Callback());

    // The second writer starts from within the first one's callback, before that callback returns.
    EXPECT_THAT(journal, ElementsAre("first stores", "second stores", "second answered", "first answered"));
    EXPECT_THAT(done.results, ElementsAre(false));
    ASSERT_EQ(second->records.size(), 1u);
    EXPECT_EQ(second->records[0].GetSessionGuid(), record.GetSessionGuid());
    EXPECT_EQ(second->records[0].GetEventData().GetData(), record.GetEventData().GetData());
    EXPECT_EQ(second->records[0].GetEventTime(), record.GetEventTime());
}

TEST_F(AuditLogControllerTest, AHeldCallbackKeepsTheNextWriterFromStarting) {
    const auto first = std::make_shared<RecordingAuditLogWriter>(std::nullopt);
    const auto second = std::make_shared<RecordingAuditLogWriter>(true);
    const auto controller = MakeController({first, second});

    source->Deliver(MakeRecord(), done.Callback());
    source->Deliver(MakeRecord(), done.Callback());
    EXPECT_EQ(first->records.size(), 2u);
    EXPECT_TRUE(second->records.empty());
    EXPECT_TRUE(done.results.empty());

    first->Answer(true);
    EXPECT_EQ(second->records.size(), 1u);
    EXPECT_THAT(done.results, ElementsAre(true));
    // A held callback keeps its chain (and with it the writers) alive until it is called or dropped.
    first->held.clear();
}

TEST_F(AuditLogControllerTest, AlwaysOnActivationWithAWriterThatSucceedsAnswersTrue) {
    const auto writer = std::make_shared<RecordingAuditLogWriter>(true);
    const auto controller = AuditLogController::CreateWithWriter(
        settings, flauditlog::AuditLogAlwaysActivation::Create(), source, writer);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->IsActive());
    EXPECT_EQ(controller->ActivationTextProperty().Get(), L"");
    source->Deliver(MakeRecord(), done.Callback());
    source->Deliver(MakeRecord(), {});
    EXPECT_THAT(done.results, ElementsAre(true));
    EXPECT_EQ(writer->records.size(), 2u);
}

TEST_F(AuditLogControllerTest, CreateWithAnEmptyWriterBuildsNothing) {
    EXPECT_FALSE(AuditLogController::CreateWithWriter(settings, activation, source, nullptr));
}

TEST_F(AuditLogControllerTest, ClientIdOfSessionMirrorsTheSettingAndEmitsOnlyRealChanges) {
    settings->SetValueByLogic(ClientIdKey, flsettings::SettingValue(int32_t{42}));
    const auto controller = MakeController({});
    EXPECT_EQ(controller->ClientIdOfSessionProperty().Get(), 42);

    std::vector<std::pair<int32_t, int32_t>> changes;
    const auto connection = controller->ClientIdOfSessionProperty().Connect(
        [&](const int32_t& before, const int32_t& after) { changes.emplace_back(before, after); }, false);
    settings->SetValueByLogic(ClientIdKey, flsettings::SettingValue(int32_t{42}));
    EXPECT_TRUE(changes.empty());
    settings->SetValueByLogic(ClientIdKey, flsettings::SettingValue(int32_t{7}));
    EXPECT_THAT(changes, ElementsAre(std::make_pair(42, 7)));
    EXPECT_EQ(controller->ClientIdOfSessionProperty().Get(), 7);
}

TEST_F(AuditLogControllerTest, ALateWriterCallbackAfterTheControllerIsGoneDoesNothing) {
    const auto first = std::make_shared<RecordingAuditLogWriter>(std::nullopt);
    const auto second = std::make_shared<RecordingAuditLogWriter>(true);
    auto controller = MakeController({first, second});
    source->Deliver(MakeRecord(), done.Callback());
    controller.reset();

    first->Answer(true);
    EXPECT_TRUE(second->records.empty());
    EXPECT_TRUE(done.results.empty());
    // The source no longer reaches a controller either.
    source->Deliver(MakeRecord(), done.Callback());
    EXPECT_EQ(first->records.size(), 1u);
}

TEST_F(AuditLogControllerTest, EmptyPartsAreAllowed) {
    const auto writer = std::make_shared<RecordingAuditLogWriter>(true);
    const auto withoutActivation = AuditLogController::Create(nullptr, nullptr, source, {nullptr, writer});
    source->Deliver(MakeRecord(), done.Callback());
    EXPECT_FALSE(withoutActivation->IsActive());
    EXPECT_EQ(withoutActivation->ClientIdOfSessionProperty().Get(), 0);

    // Called directly, an active controller leaves out the empty writer of its list.
    const auto alwaysOn = AuditLogController::Create(nullptr, flauditlog::AuditLogAlwaysActivation::Create(),
                                                     nullptr, {nullptr, writer});
    alwaysOn->OnSessionAuditLog(MakeRecord(), done.Callback());
    EXPECT_THAT(done.results, ElementsAre(true));
    EXPECT_EQ(writer->records.size(), 1u);
}

TEST(SessionAuditLogDataTest, GuidsOfAnotherLengthThan16BytesAreZero) {
    const uint8_t bytes[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const boost::uuids::uuid zero{};
    EXPECT_EQ(SessionAuditLogData::GuidFromBytes(bytes, 15), zero);
    EXPECT_EQ(SessionAuditLogData::GuidFromBytes(bytes, 17), zero);
    EXPECT_EQ(SessionAuditLogData::GuidFromBytes(nullptr, 16), zero);
    EXPECT_EQ(SessionAuditLogData::GuidFromBytes(flstd::ByteArrayWrapper()), zero);
    const boost::uuids::uuid guid = SessionAuditLogData::GuidFromBytes(flstd::ByteArrayWrapper(bytes, 16));
    EXPECT_TRUE(std::equal(guid.begin(), guid.end(), bytes));
}

}  // namespace
