#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Management/AuditLog/Activation/AuthenticatedIdentity.h"
#include "Core/Management/AuditLog/Activation/IAuditLogAuthentication.h"
#include "Core/Management/AuditLog/ProviderCommunication/AuditLogProviderWriter.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"
#include "Core/SecureNetwork/Interface/FakeSecureNetwork.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flauditlog::SessionAuditLogData;
using flauditlog::internal::AuditLogProviderWriter;
using flhelper::BCommand;

constexpr char Scope[] = "AuditLogProvider_ClientSessionStoreAuditEvent";

// An authentication whose identity the test sets.
class FixedAuthentication : public flauditlog::IAuditLogAuthentication {
public:
    std::shared_ptr<const IIdentity> GetIdentity() const override { return identity; }
    std::shared_ptr<const IIdentity> identity;
};

boost::uuids::uuid Guid(uint8_t value) {
    boost::uuids::uuid guid{};
    for (auto& byte : guid) byte = value;
    return guid;
}

flstd::ByteArrayWrapper Data() {
    static const uint8_t bytes[] = {9, 8, 7};
    return flstd::ByteArrayWrapper(bytes, sizeof bytes);
}

SessionAuditLogData Record(boost::uuids::uuid eventType = Guid(0x22), flstd::ByteArrayWrapper data = Data()) {
    return SessionAuditLogData(Guid(0x11), eventType, Guid(0x33), std::move(data), L"2024-03-05T10:20:30");
}

BCommand Ack(uint8_t commandClass = 75, uint8_t commandType = 11,
             std::optional<uint32_t> error = std::nullopt) {
    BCommand ack(commandType, commandClass);
    if (error) ack.AddParamUInt32(1, *error);
    return ack;
}

class AuditLogProviderWriterTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        token = fltest::MakeValidSignedToken();
        SetTokens({{Scope, token}});
        writer = AuditLogProviderWriter::Create(authentication, network);
    }

    void SetTokens(flapplication::AuthenticatedIdentity::TokenMap tokens) {
        authentication->identity = std::make_shared<flapplication::AuthenticatedIdentity>(std::move(tokens));
    }

    // Stores the record; every result is kept with the thread it arrived on.
    void Store(const SessionAuditLogData& record) {
        writer->StoreSessionAuditEvent(record, [this](bool stored) {
            results.push_back(stored);
            resultThreads.push_back(std::this_thread::get_id());
        });
    }

    static void Pump() {
        for (int i = 0; i < 3; ++i) flplatform::MainLoop::Main().RunPending();
    }

    flaccount::SignedToken token;
    std::shared_ptr<FixedAuthentication> authentication = std::make_shared<FixedAuthentication>();
    std::shared_ptr<fltest::FakeSecureNetwork> network = std::make_shared<fltest::FakeSecureNetwork>();
    std::shared_ptr<AuditLogProviderWriter> writer;
    std::vector<bool> results;
    std::vector<std::thread::id> resultThreads;
};

TEST_F(AuditLogProviderWriterTest, WithoutIdentityOrTokenNothingIsSentAndDoneIsFalseAtOnce) {
    fltest::LogCapture log;
    authentication->identity.reset();
    Store(Record());
    SetTokens({{"AuditLogProvider_Other", token}});
    Store(Record());
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(network->SentCount(), 0u);
    EXPECT_TRUE(log.Contains(300,
                             L"AuditLogProviderWriter::StoreSessionAuditEvent: Failed to send event due to "
                             L"missing authentication."));
    EXPECT_TRUE(log.Contains(
        300,
        L"AuditLogProviderWriter::StoreSessionAuditEvent: Failed to send event due to missing auth token."));
}

TEST_F(AuditLogProviderWriterTest, IncompleteRecordIsNotSent) {
    fltest::LogCapture log;
    Store(Record(boost::uuids::uuid{}));
    Store(Record(Guid(0x22), flstd::ByteArrayWrapper()));
    Pump();
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(network->SentCount(), 0u);
    EXPECT_EQ(log.Count(L"ClientSessionStoreAuditEvent::Execute: invalid auditlog data"), 2u);
    EXPECT_EQ(log.Count(L"AuditLogProviderWriter::StoreSessionAuditEvent: failed to store event"), 2u);
}

TEST_F(AuditLogProviderWriterTest, RequestCarriesTokenAndRecordButNoTime) {
    network->SetDefaultResult(fltest::FakeSecureNetwork::Never);
    Store(Record());
    const auto sent = network->SentCommands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].targetId, 68u);
    const BCommand& command = sent[0].command;
    EXPECT_EQ(command.GetCommandClass(), 75);
    EXPECT_EQ(command.GetCommandType(), 10);
    EXPECT_EQ(command.GetParam(1), token.GetMac());
    EXPECT_EQ(command.GetParam(2), token.GetTokenBytes());
    EXPECT_EQ(command.GetParamUuid(3).second, Guid(0x11));
    EXPECT_EQ(command.GetParamUuid(4).second, Guid(0x22));
    EXPECT_EQ(command.GetParamUuid(5).second, Guid(0x33));
    EXPECT_EQ(command.GetParam(6), Data());
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, BCommand::ParamCommandClass}));
    EXPECT_TRUE(results.empty());
}

struct AnswerCase {
    const char* name;
    int transportCode;
    BCommand answer;
    bool stored;
    const wchar_t* line;
};

class AuditLogProviderWriterAnswerTest : public AuditLogProviderWriterTest,
                                         public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AuditLogProviderWriterAnswerTest, DoneFollowsTheAcknowledgementOnTheMainThread) {
    fltest::LogCapture log;
    network->SetDefaultResult(fltest::FakeSecureNetwork::Never);
    Store(Record());
    std::thread channel([this] { network->CompleteHeld(GetParam().transportCode, GetParam().answer); });
    channel.join();
    EXPECT_TRUE(results.empty());
    Pump();
    EXPECT_EQ(results, std::vector<bool>{GetParam().stored});
    ASSERT_EQ(resultThreads.size(), 1u);
    EXPECT_EQ(resultThreads[0], std::this_thread::get_id());
    if (GetParam().line != nullptr) {
        EXPECT_TRUE(log.Contains(300, GetParam().line)) << log.Text();
    }
    EXPECT_EQ(log.Count(L"AuditLogProviderWriter::StoreSessionAuditEvent: failed to store event"),
              GetParam().stored ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AuditLogProviderWriterAnswerTest,
    ::testing::Values(
        AnswerCase{"AckWithoutError", 0, Ack(), true, nullptr},
        AnswerCase{"AckWithErrorZero", 0, Ack(75, 11, 0), true, nullptr},
        AnswerCase{
            "AckWithErrorFive", 0, Ack(75, 11, 5), false,
            L"ClientSessionStoreAuditEvent::Execute[clientSessionStoreAuditEventCb]: Response-Command has "
            L"error 5"},
        AnswerCase{
            "OtherType", 0, Ack(75, 12), false,
            L"ProviderRequest::HandleAck: [Context: ClientSessionStoreAuditEvent::Execute] protocol error, "
            L"expected commandclass 75, commandtype 11, received commandclass 75 commandtype 12 "},
        AnswerCase{
            "OtherClass", 0, Ack(3, 11), false,
            L"ClientSessionStoreAuditEvent::Execute[clientSessionStoreAuditEventCb]: unexpected system error "
            L"4 (Invalid response)"},
        AnswerCase{
            "TransportTimeout", 8, BCommand(), false,
            L"ClientSessionStoreAuditEvent::Execute[clientSessionStoreAuditEventCb]: unexpected system error "
            L"8 (Timeout)"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(AuditLogProviderWriterTest, WriterGoneBeforeTheAcknowledgementCallsNoDone) {
    network->SetDefaultResult(fltest::FakeSecureNetwork::Never);
    Store(Record());
    writer.reset();
    network->CompleteHeld(0, Ack());
    Pump();
    EXPECT_TRUE(results.empty());
}

TEST_F(AuditLogProviderWriterTest, CreateNeedsASecureNetwork) {
    EXPECT_THROW(AuditLogProviderWriter::Create(authentication, nullptr), std::logic_error);
}

}  // namespace
