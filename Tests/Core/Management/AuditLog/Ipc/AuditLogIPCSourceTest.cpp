#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Management/AuditLog/Ipc/AuditLogIPCSource.h"
#include "Core/Management/AuditLog/Ipc/RecordingAuditLogIpc.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flauditlog::AuditLogIPCSource;
using flauditlog::SessionAuditLogData;
using flhelper::BCommand;

constexpr uint32_t RequestId = 77;

std::vector<uint8_t> Filled(uint8_t value, std::size_t count) { return std::vector<uint8_t>(count, value); }

void AddBytes(BCommand& command, uint8_t id, const std::vector<uint8_t>& bytes) {
    command.AddParam(id, bytes.data(), bytes.size());
}

// A complete record command with command id 77.
BCommand RecordCommand() {
    BCommand command(AuditLogIPCSource::StoreSessionAuditLogType, AuditLogIPCSource::CommandClass);
    AddBytes(command, 1, Filled(0x11, 16));
    AddBytes(command, 2, Filled(0x22, 16));
    AddBytes(command, 3, Filled(0x33, 16));
    AddBytes(command, 4, {1, 2, 3});
    command.AddParamString(5, L"2024-03-05T10:20:30");
    command.AddParamUInt32(BCommand::ParamCommandID, RequestId);
    return command;
}

std::vector<uint8_t> Bytes(const boost::uuids::uuid& guid) {
    return std::vector<uint8_t>(guid.begin(), guid.end());
}

class AuditLogIPCSourceTest : public fltest::CoreRuntime {
protected:
    // Connects a handler that keeps every record and its done callback.
    void Listen(const std::shared_ptr<flauditlog::IAuditLogSource>& source) {
        m_connection = source->ConnectAuditLog(
            [this](const SessionAuditLogData& record, const flauditlog::AuditLogDoneCallback& done) {
                records.push_back(record);
                dones.push_back(done);
            });
    }

    std::shared_ptr<flauditlog::IAuditLogSource> CreateApplicationSide() {
        auto source = AuditLogIPCSource::CreateForProcess(ipc, 4);
        Listen(source);
        return source;
    }

    std::shared_ptr<fltest::RecordingAuditLogIpc> ipc = std::make_shared<fltest::RecordingAuditLogIpc>();
    std::vector<SessionAuditLogData> records;
    std::vector<flauditlog::AuditLogDoneCallback> dones;

private:
    flstd::SignalConnection m_connection;
};

struct RecordCase {
    const char* name;
    std::function<void(BCommand&)> change;
    std::function<void(const SessionAuditLogData&)> check;
};

class AuditLogIPCSourceRecordTest : public AuditLogIPCSourceTest,
                                    public ::testing::WithParamInterface<RecordCase> {};

TEST_P(AuditLogIPCSourceRecordTest, ReadsTheRecordFromTheCommand) {
    const auto source = CreateApplicationSide();
    BCommand command = RecordCommand();
    GetParam().change(command);
    EXPECT_TRUE(ipc->Deliver(command, 4));
    ASSERT_EQ(records.size(), 1u);
    GetParam().check(records[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AuditLogIPCSourceRecordTest,
    ::testing::Values(
        RecordCase{"Complete", [](BCommand&) {},
                   [](const SessionAuditLogData& record) {
                       EXPECT_EQ(Bytes(record.GetSessionGuid()), Filled(0x11, 16));
                       EXPECT_EQ(Bytes(record.GetEventType()), Filled(0x22, 16));
                       EXPECT_EQ(Bytes(record.GetEventId()), Filled(0x33, 16));
                       const uint8_t data[] = {1, 2, 3};
                       EXPECT_EQ(record.GetEventData(), flstd::ByteArrayWrapper(data, 3));
                       EXPECT_EQ(record.GetEventTime(), L"2024-03-05T10:20:30");
                   }},
        RecordCase{"EventTypeOf15Bytes", [](BCommand& c) { AddBytes(c, 2, Filled(0x22, 15)); },
                   [](const SessionAuditLogData& record) {
                       EXPECT_TRUE(record.GetEventType().is_nil());
                       EXPECT_EQ(Bytes(record.GetSessionGuid()), Filled(0x11, 16));
                   }},
        RecordCase{"SessionGuidMissing", [](BCommand& c) { c.RemoveParam(1); },
                   [](const SessionAuditLogData& record) { EXPECT_TRUE(record.GetSessionGuid().is_nil()); }},
        RecordCase{"EventTimeWithoutTerminator",
                   [](BCommand& c) {
                       AddBytes(c, 5, {'2', 0, '0', 0, '2', 0});
                   },
                   [](const SessionAuditLogData& record) { EXPECT_EQ(record.GetEventTime(), L""); }},
        RecordCase{"EmptyEventData", [](BCommand& c) { c.AddEmptyParam(4); },
                   [](const SessionAuditLogData& record) { EXPECT_TRUE(record.GetEventData().IsEmpty()); }}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST_F(AuditLogIPCSourceTest, CommandOfAnotherTypeIsNotTaken) {
    const auto source = CreateApplicationSide();
    auto command = std::make_shared<BCommand>(RecordCommand());
    command->SetCommandType(124);
    command->AddParamUInt32(243, 4);
    const BCommand before = *command;
    EXPECT_FALSE(std::dynamic_pointer_cast<AuditLogIPCSource>(source)->HandleIpcCommand(command));
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(*command == before);
    EXPECT_TRUE(ipc->Sends().empty());
}

TEST_F(AuditLogIPCSourceTest, RecordWithoutConnectedHandlerIsDroppedUnanswered) {
    const auto source = AuditLogIPCSource::CreateForProcess(ipc, 4);
    EXPECT_TRUE(ipc->Deliver(RecordCommand(), 4));
    EXPECT_TRUE(ipc->Sends().empty());
}

TEST_F(AuditLogIPCSourceTest, CreateForProcessRegistersTypeOneTwentyFiveAtOrderFour) {
    const auto source = AuditLogIPCSource::CreateForProcess(ipc, 4);
    const auto registrations = ipc->Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].commandClass, 1);
    EXPECT_EQ(registrations[0].commandTypes, std::set<uint8_t>{125});
    EXPECT_EQ(registrations[0].handler.priority, 4);
    EXPECT_EQ(std::dynamic_pointer_cast<flauditlog::IAuditLogSource>(registrations[0].handler.handler.lock()),
              source);
    EXPECT_EQ(AuditLogIPCSource::CreateForProcess(nullptr, 4), nullptr);
}

TEST_F(AuditLogIPCSourceTest, CreateRegistersWithTheHubAtOrderFour) {
    auto hub = std::make_shared<fltest::RecordingAuditLogHub>();
    const auto source = AuditLogIPCSource::Create(hub);
    ASSERT_EQ(hub->registrations.size(), 1u);
    EXPECT_EQ(hub->registrations[0].commandClass, 1);
    EXPECT_EQ(hub->registrations[0].commandTypes, std::set<uint8_t>{125});
    EXPECT_EQ(hub->registrations[0].entry.order, 4);
    EXPECT_EQ(
        std::dynamic_pointer_cast<flauditlog::IAuditLogSource>(hub->registrations[0].entry.handler.lock()),
        source);
    EXPECT_EQ(AuditLogIPCSource::Create(nullptr), nullptr);
}

TEST_F(AuditLogIPCSourceTest, ApplicationSideAnswersToProcessTypeFour) {
    const auto source = CreateApplicationSide();
    ASSERT_TRUE(ipc->Deliver(RecordCommand(), 4));
    ASSERT_EQ(dones.size(), 1u);
    dones[0](false);
    const auto sends = ipc->Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].destinationMask, 4u);
    EXPECT_FALSE(sends[0].hasCallback);
    EXPECT_EQ(sends[0].command.GetCommandType(), 126);
    EXPECT_EQ(sends[0].command.GetCommandClass(), 1);
    EXPECT_EQ(sends[0].command.GetParamUInt32(BCommand::ParamAnsweredCommandID).second, RequestId);
    EXPECT_EQ(sends[0].command.GetParamUInt8(1), std::make_pair(uint64_t{1}, uint8_t{0}));
}

TEST_F(AuditLogIPCSourceTest, NetworkSideAnswersThroughTheSendingConnector) {
    auto hub = std::make_shared<fltest::RecordingAuditLogHub>();
    const auto source = AuditLogIPCSource::Create(hub);
    Listen(source);
    auto connector = std::make_shared<fltest::RecordingConnector>();
    const auto handler = hub->registrations.at(0).entry.handler.lock();
    EXPECT_TRUE(handler->HandleIpcCommand(std::make_shared<BCommand>(RecordCommand()), connector));
    ASSERT_EQ(dones.size(), 1u);
    dones[0](true);
    const auto sent = connector->Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetCommandType(), 126);
    EXPECT_EQ(sent[0].GetCommandClass(), 1);
    EXPECT_EQ(sent[0].GetParamUInt32(BCommand::ParamAnsweredCommandID).second, RequestId);
    EXPECT_EQ(sent[0].GetParamUInt8(1).second, 1);
}

TEST_F(AuditLogIPCSourceTest, SourceDestroyedBeforeDoneSendsNoAnswer) {
    auto source = CreateApplicationSide();
    ASSERT_TRUE(ipc->Deliver(RecordCommand(), 4));
    source.reset();
    ASSERT_EQ(dones.size(), 1u);
    dones[0](true);
    EXPECT_TRUE(ipc->Sends().empty());
}

TEST_F(AuditLogIPCSourceTest, RecordsFromOtherSendersAreRefused) {
    fltest::LogCapture log;
    // Application side: only process type 4 may send records (parameter 243).
    const auto source = CreateApplicationSide();
    EXPECT_TRUE(ipc->Deliver(RecordCommand(), 2));
    EXPECT_TRUE(ipc->Deliver(RecordCommand(), 0));
    // Network side: a record that reaches the source without the sender's connector.
    auto hub = std::make_shared<fltest::RecordingAuditLogHub>();
    const auto networkSource = AuditLogIPCSource::Create(hub);
    Listen(networkSource);
    EXPECT_TRUE(hub->registrations.at(0).entry.handler.lock()->HandleIpcCommand(
        std::make_shared<BCommand>(RecordCommand()), nullptr));

    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(ipc->Sends().empty());
    EXPECT_TRUE(log.Contains(
        200, L"AuditLogIPCSource::HandleStoreSessionAuditLog: record from process type 2 refused"));
    EXPECT_EQ(log.Count(L"AuditLogIPCSource::HandleStoreSessionAuditLog: record from process type 0 refused"),
              2u);
}

TEST_F(AuditLogIPCSourceTest, NoCommandIsTakenAndIgnored) {
    const auto source = CreateApplicationSide();
    EXPECT_TRUE(std::dynamic_pointer_cast<AuditLogIPCSource>(source)->HandleIpcCommand(nullptr));
    EXPECT_TRUE(records.empty());
}

}  // namespace
