#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Legacy/MD5Digests.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Object/CommandInspection.h"
#include "Core/InterProcess/Object/FakeProcessConnector.h"
#include "Core/InterProcess/Object/IpcRouterClockCreator.h"
#include "Core/InterProcess/Object/TestInterProcess.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::IInterProcessBase;
using flinterprocessbase::IpcSecrets;
using flprocessconnector::ProcessConnector;
using fltest::FakeProcessConnector;
using fltest::TestInterProcess;

constexpr uint32_t OwnType = IInterProcessBase::UserInterfaceProcessType;

using fltest::Hex;
using fltest::PayloadIds;

flstd::ByteArrayWrapper Digest(const flstd::ByteArrayWrapper& nonce, const IpcSecrets::Secret& secret) {
    const auto hash = flhelper::CreateMD5Hash();
    flhelper::MD5HashUpdate(hash, nonce.GetData(), nonce.GetLength());
    flhelper::MD5HashUpdate(hash, secret.data(), secret.size());
    return flhelper::MD5HashFinal(hash);
}

std::vector<uint8_t> Types(const std::vector<BCommand>& commands) {
    std::vector<uint8_t> types;
    for (const auto& command : commands) types.push_back(command.GetCommandType());
    return types;
}

class InterProcessAuthenticationTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_secrets.answer.fill(0x55);
        m_secrets.check.fill(0xAA);
        IpcSecrets::SetForTests(m_secrets);
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        m_object->RouteInitResponses(true);
    }
    void TearDown() override {
        m_object->StopCommunication(1);
        m_object.reset();
        IpcSecrets::ResetForTests();
        flinterprocessbase::IpcRouterClockCreator::ResetForTests();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<FakeProcessConnector> Store(
        uint32_t state, int authStatus,
        ProcessConnector::ProcessConnectorType type = ProcessConnector::ProcessConnectorType_Intra) {
        auto connector = std::make_shared<FakeProcessConnector>(type, authStatus);
        m_object->StoreConnector(connector);
        m_object->SetState(state);
        return connector;
    }

    // The service's answer to our nonce: {10: MD5(our nonce, secret), 9: the service's nonce 00..0F}.
    static BCommand ServiceAnswer(const flstd::ByteArrayWrapper& ourNonce, const IpcSecrets::Secret& secret) {
        BCommand answer(45, 1);
        answer.AddParamByteArray(10, Digest(ourNonce, secret));
        uint8_t nonce[16];
        for (uint8_t i = 0; i < 16; ++i) nonce[i] = i;
        answer.AddParam(9, nonce, sizeof nonce);
        return answer;
    }

    // A connector in state 1 that has seen the connection stand: our nonce is out.
    std::shared_ptr<FakeProcessConnector> StartAuthentication() {
        auto connector = Store(IInterProcessBase::StateConnecting, 0);
        m_object->EventFunctionInternal(connector, ProcessConnector::EventFuncError_None);
        return connector;
    }

    static BCommand InitResponse(uint32_t type, int32_t processId, std::optional<uint32_t> running) {
        BCommand response(2, 1);
        response.AddParamUInt32(6, 2);
        response.AddParamInt32(1, static_cast<int32_t>(type));
        response.AddParamUInt32(4, static_cast<uint32_t>(processId));
        response.AddParamBool(5, true);
        if (running) response.AddParamUInt32(3, *running);
        return response;
    }

    void Receive(const BCommand& command) { m_object->ProcessCommand(std::make_shared<BCommand>(command)); }

    IpcSecrets::Values m_secrets;
    std::shared_ptr<TestInterProcess> m_object;
};

// ---- Authentication ------------------------------------------------------------------------------------

TEST_F(InterProcessAuthenticationTest, NonceThenAnswerThenInitIpc) {
    auto connector = StartAuthentication();

    ASSERT_EQ(1u, connector->Sent().size());
    const BCommand first = connector->Sent()[0];
    EXPECT_EQ(1, first.GetCommandClass());
    EXPECT_EQ(45, first.GetCommandType());
    EXPECT_EQ(std::vector<uint8_t>{9}, PayloadIds(first));
    EXPECT_EQ(16u, first.GetParamLength(9));
    EXPECT_EQ(1, connector->GetIPCAuthStatus());
    EXPECT_EQ(IInterProcessBase::StateInitialising, m_object->GetState());

    Receive(ServiceAnswer(first.GetParam(9), m_secrets.answer));

    const auto sent = connector->Sent();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(45, sent[1].GetCommandType());
    EXPECT_EQ(std::vector<uint8_t>{10}, PayloadIds(sent[1]));
    // MD5(00..0F, AA x16), the value an outside MD5 gives.
    EXPECT_EQ("6789779b52b423fc77fcdcb0b0af073e", Hex(sent[1].GetParam(10)));
    EXPECT_EQ(2, connector->GetIPCAuthStatus());

    const BCommand& init = sent[2];
    EXPECT_EQ(1, init.GetCommandType());
    EXPECT_EQ(0x7fcffd, init.GetParamInt32(253).second);
    // A command keeps its parameters by id.
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 9, 10, 11, 13, 17}), PayloadIds(init));
    EXPECT_EQ(static_cast<uint32_t>(GetProcessId()), init.GetParamUInt32(1).second);
    EXPECT_EQ(static_cast<int32_t>(OwnType), init.GetParamInt32(2).second);
    EXPECT_FALSE(init.GetParamBool(13).second);
    EXPECT_EQ(L"15", init.GetParamString(9).second);
    EXPECT_EQ(L"8", init.GetParamString(10).second);
    EXPECT_EQ(L"3", init.GetParamString(11).second);
    EXPECT_EQ(static_cast<int32_t>(GetProcessOwnerUidAlt()), init.GetParamInt32(17).second);
}

TEST_F(InterProcessAuthenticationTest, RefusedAuthenticationMessages) {
    struct Case {
        const char* name;
        int authStatus;
        bool answerWithCheckSecret;
        std::wstring line;
        bool aborts;
    };
    const std::vector<Case> cases{
        {"answer made with the check secret", 1, true,
         L"InterProcessBase::Received_IPCAuth() invalid response", true},
        {"before our nonce went out", 0, false, L"InterProcessBase::Received_IPCAuth() invalid state 0",
         true},
        {"after authentication", 2, false, L"InterProcessBase::ProcessControlCommand Command 45 not handled",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fltest::LogCapture log;
        auto connector = StartAuthentication();
        const flstd::ByteArrayWrapper ourNonce = connector->Sent()[0].GetParam(9);
        connector->SetIPCAuthStatus(c.authStatus);
        const std::size_t hooksBefore = m_object->Hooks().size();

        Receive(ServiceAnswer(ourNonce, c.answerWithCheckSecret ? m_secrets.check : m_secrets.answer));

        EXPECT_TRUE(log.Contains(LogLevelError, c.line));
        EXPECT_EQ(1u, connector->Sent().size());
        const auto hooks = m_object->Hooks();
        const bool failed = std::find(hooks.begin() + static_cast<long>(hooksBefore), hooks.end(),
                                      "EventConnectFailed") != hooks.end();
        EXPECT_EQ(c.aborts, failed);
        EXPECT_EQ(c.aborts, m_object->GetNetworkConnector() == nullptr);
        EXPECT_EQ(c.aborts ? 1u : 0u, connector->CloseEvents().size());
    }
}

// ---- Initialisation ------------------------------------------------------------------------------------

TEST_F(InterProcessAuthenticationTest, TheServiceResponseCompletesTheChannelAfterTheQueue) {
    auto connector = Store(IInterProcessBase::StateInitialising, 2);
    std::vector<std::string> events;
    auto ready = m_object->ConnectSignal([&](const auto&) { events.push_back("ready"); });
    for (uint8_t type : {30, 31, 32}) {
        BCommand command(type, 2);
        m_object->SendCommand(command, 1, {}, 0, false);
    }
    EXPECT_TRUE(connector->Sent().empty());

    Receive(InitResponse(1, 4711, 0x3));

    EXPECT_EQ(IInterProcessBase::StateInitialised, m_object->GetState());
    EXPECT_EQ((std::vector<uint8_t>{30, 31, 32, 60}), Types(connector->Sent()));
    EXPECT_EQ(1, m_object->WaitForInitialisationEvent(boost::posix_time::seconds(0)));
    EXPECT_EQ(std::vector<std::string>{"ready"}, events);
    EXPECT_TRUE(m_object->HookRan("OnPeerInitialised"));
    EXPECT_TRUE(m_object->HookRan("OnInitialised"));
    EXPECT_EQ(4711, connector->GetProcessId());
    EXPECT_EQ(4711, m_object->GetConnection(1).processId);
}

TEST_F(InterProcessAuthenticationTest, ResponsesThatLeaveTheChannelInitialising) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, std::optional<uint32_t>>> responses;  // (type, running mask)
        uint32_t finalState;
    };
    const std::vector<Case> cases{
        {"a silent process in the mask", {{1, 0x7}}, IInterProcessBase::StateInitialising},
        {"no running mask", {{1, std::nullopt}}, IInterProcessBase::StateInitialising},
        {"service then type 4", {{1, 0x7}, {4, std::nullopt}}, IInterProcessBase::StateInitialised},
        {"type 4 then service", {{4, std::nullopt}, {1, 0x7}}, IInterProcessBase::StateInitialised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        m_object->RouteInitResponses(true);
        Store(IInterProcessBase::StateInitialising, 2);
        for (std::size_t i = 0; i < c.responses.size(); ++i) {
            EXPECT_EQ(IInterProcessBase::StateInitialising, m_object->GetState()) << "before response " << i;
            Receive(InitResponse(c.responses[i].first, 100 + static_cast<int32_t>(i), c.responses[i].second));
        }
        EXPECT_EQ(c.finalState, m_object->GetState());
        m_object->StopCommunication(1);
    }
}

TEST_F(InterProcessAuthenticationTest, InitIpcFromAnotherProcessIsAnswered) {
    auto connector = Store(IInterProcessBase::StateInitialised, 2);
    std::vector<uint32_t> initialised;
    auto connection =
        m_object->ProcessConnectedSignal().Connect([&](uint32_t type) { initialised.push_back(type); });
    BCommand init(1, 1);
    init.AddParamUInt32(1, 77);
    init.AddParamInt32(2, 4);
    init.AddParamBool(3, true);
    init.AddParamBool(13, true);

    Receive(init);

    const auto sent = connector->Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(2, sent[0].GetCommandType());
    EXPECT_EQ(4, sent[0].GetParamInt32(253).second);
    EXPECT_EQ((std::vector<uint8_t>{1, 4, 5, 6, 8, 9, 10}), PayloadIds(sent[0]));
    EXPECT_EQ(2u, sent[0].GetParamUInt32(6).second);
    EXPECT_EQ(static_cast<int32_t>(OwnType), sent[0].GetParamInt32(1).second);
    EXPECT_EQ(static_cast<uint32_t>(GetProcessId()), sent[0].GetParamUInt32(4).second);
    EXPECT_EQ((flinterprocessbase::ProcessInformation{77, true, true}), m_object->GetConnection(4));
    EXPECT_TRUE(m_object->HookRan("OnProcessType4Initialised"));
    EXPECT_EQ(std::vector<uint32_t>{4}, initialised);
    EXPECT_EQ(4u, m_object->GetInitialisedProcessMask() & 4u);
}

// ---- Disconnect and terminate --------------------------------------------------------------------------

TEST_F(InterProcessAuthenticationTest, AReceivedDisconnectFailsOnlyTheLeavingTypesCallbacks) {
    fltest::LogCapture log;
    auto connector = Store(IInterProcessBase::StateInitialising, 2);
    Receive(InitResponse(1, 4711, 0x7));
    Receive(InitResponse(4, 12, std::nullopt));
    ASSERT_EQ(IInterProcessBase::StateInitialised, m_object->GetState());
    std::vector<std::string> results;
    BCommand toService(5, 2);
    m_object->SendCommand(
        toService, 1,
        [&](const BCommand&, uint8_t result) { results.push_back("1:" + std::to_string(result)); }, 60,
        false);
    BCommand toFour(5, 2);
    m_object->SendCommand(
        toFour, 4, [&](const BCommand&, uint8_t result) { results.push_back("4:" + std::to_string(result)); },
        60, false);

    BCommand disconnect(22, 1);
    disconnect.AddParamUInt32(2, 1);
    Receive(disconnect);

    EXPECT_TRUE(log.Contains(LogLevelInfo, L"Received Control_DisconnectIPC processtype=1"));
    EXPECT_EQ(0u, m_object->GetInitialisedProcessMask() & 1u);
    EXPECT_EQ(std::vector<std::string>{"1:2"}, results);
    EXPECT_EQ(0, m_object->GetConnection(1).processId);
    EXPECT_EQ(12, m_object->GetConnection(4).processId);
    // The one to type 4 was still waiting: the stop fails it.
    m_object->StopCommunication(1);
    EXPECT_EQ((std::vector<std::string>{"1:2", "4:2"}), results);
}

TEST_F(InterProcessAuthenticationTest, SentDisconnectNamesReasonsBelowThirteen) {
    struct Case {
        uint32_t reason;
        std::wstring name;
    };
    for (const Case& c : std::vector<Case>{{8, L"IncompatibleVersion"}, {13, L""}}) {
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        m_object->SetStopWaitForTests(boost::posix_time::milliseconds(0));
        auto connector =
            Store(IInterProcessBase::StateInitialised, 2, ProcessConnector::ProcessConnectorType_Tcp);

        m_object->StopCommunication(c.reason);
        m_object->StopCommunication(1);

        const auto sent = connector->Sent();
        ASSERT_EQ(2u, sent.size()) << c.reason;
        EXPECT_EQ(22, sent[0].GetCommandType());
        EXPECT_EQ(1, sent[0].GetParamInt32(253).second);
        EXPECT_EQ(c.reason, sent[0].GetParamUInt32(1).second);
        EXPECT_EQ(!c.name.empty(), sent[0].HasParam(7));
        if (!c.name.empty()) {
            EXPECT_EQ(c.name, sent[0].GetParamString(7).second);
        }
        EXPECT_EQ(static_cast<int32_t>(OwnType), sent[0].GetParamInt32(2).second);
        // The second stop keeps the first reason.
        EXPECT_EQ(c.reason, sent[1].GetParamUInt32(1).second);
        EXPECT_EQ(c.reason, m_object->GetDisconnectReason());
    }
}

TEST_F(InterProcessAuthenticationTest, TerminateProcessRecordsTerminatedByNetworkUnlessAReasonIsKept) {
    struct Case {
        std::optional<uint32_t> stoppedWith;
        uint32_t recorded;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, 4}, {std::optional<uint32_t>(2), 2}}) {
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        Store(IInterProcessBase::StateInitialising, 2);
        if (c.stoppedWith) m_object->StopCommunication(*c.stoppedWith);

        Receive(BCommand(12, 1));

        EXPECT_EQ(c.recorded, m_object->GetDisconnectReason());
        EXPECT_TRUE(m_object->HookRan("TerminateProcess"));
    }
}

}  // namespace
