#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/IStrand.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Peers/ScriptedIpcService/ScriptedIpcService.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Support/CoreRuntime.h"

namespace {

using flprocessconnector::IntraProcessConnector;
using flprocessconnector::IProcessConnector;
using flprocessconnector::ProcessConnector;
using fltest::ScriptedIpcService;
using Outcome = ScriptedIpcService::Outcome;

std::vector<uint8_t> Bytes(uint8_t value, std::size_t count = 16) {
    return std::vector<uint8_t>(count, value);
}

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::vector<uint8_t> Param(const flhelper::BCommand& command, uint8_t id) {
    return command.GetParamAsBuffer(id);
}

flhelper::BCommand Control(uint8_t type) {
    return flhelper::BCommand(type, ScriptedIpcService::ControlClass);
}

flhelper::BCommand Auth(std::optional<std::vector<uint8_t>> nonce,
                        std::optional<std::vector<uint8_t>> answer) {
    flhelper::BCommand command = Control(ScriptedIpcService::IpcAuthType);
    if (nonce) command.AddParam(9, nonce->data(), nonce->size());
    if (answer) command.AddParam(10, answer->data(), answer->size());
    return command;
}

flhelper::BCommand InitIpc(const std::wstring& build = L"3") {
    flhelper::BCommand command = Control(ScriptedIpcService::InitIpcType);
    command.AddParamUInt32(1, 77);
    command.AddParamInt32(2, 2);
    command.AddParamBool(3, false);
    command.AddParamBool(13, false);
    command.AddParamString(9, L"15");
    command.AddParamString(10, L"8");
    command.AddParamString(11, build);
    command.AddParamInt32(17, 1000);
    return command;
}

// What the client end saw: the commands it received and the other events.
class ClientRecorder {
public:
    ProcessConnector::EventFunction Function() {
        return [this](std::weak_ptr<ProcessConnector> weak, IProcessConnector::EventFuncError event) {
            const auto connector = weak.lock();
            std::lock_guard lock(m_mutex);
            if (event != IProcessConnector::EventFuncError_None) {
                m_events.push_back(event);
            } else if (connector) {
                m_connected = true;
                while (auto command = connector->GetNextCommand()) m_received.push_back(std::move(command));
            }
            m_changed.notify_all();
        };
    }
    // The `count`th received command (1-based), or null when it did not come in time.
    std::shared_ptr<flhelper::BCommand> WaitForCommand(std::size_t count = 1) {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, ScriptedIpcService::WaitLimit,
                                [&] { return m_received.size() >= count; }))
            return nullptr;
        return m_received[count - 1];
    }
    bool WaitForConnected() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, ScriptedIpcService::WaitLimit, [&] { return m_connected; });
    }
    bool WaitForClosed() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, ScriptedIpcService::WaitLimit, [&] { return !m_events.empty(); });
    }
    std::vector<std::shared_ptr<flhelper::BCommand>> Received() {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    std::vector<IProcessConnector::EventFuncError> Events() {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<flhelper::BCommand>> m_received;
    std::vector<IProcessConnector::EventFuncError> m_events;
    bool m_connected = false;
};

class ScriptedIpcServiceTest : public fltest::CoreRuntime {
protected:
    static ScriptedIpcService::Script DefaultScript() {
        ScriptedIpcService::Script script;
        script.secrets.answer.fill(0x11);
        script.secrets.check.fill(0xAA);
        script.nonce = ScriptedIpcService::Nonce{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        script.major = L"15";
        script.minor = L"8";
        script.build = L"3";
        return script;
    }

    void Start(const ScriptedIpcService::Script& script) {
        m_service = std::make_unique<ScriptedIpcService>(script);
        m_client = std::make_shared<IntraProcessConnector>(m_clientEvents.Function());
        m_serverSide = m_service->ConnectIntra(m_client);
    }

    // Lets everything sent so far in either direction be handled: each side's data events run on the
    // other side's strand, in sending order.
    void Settle() {
        Fence(m_serverSide->GetStrand());
        Fence(m_client->GetStrand());
        Fence(m_serverSide->GetStrand());
    }

    static void Fence(const std::shared_ptr<flasyncwrapper::IStrand>& strand) {
        std::mutex mutex;
        std::condition_variable done;
        bool ran = false;
        strand->Post([&] {
            std::lock_guard lock(mutex);
            ran = true;
            done.notify_all();
        });
        std::unique_lock lock(mutex);
        ASSERT_TRUE(done.wait_for(lock, ScriptedIpcService::WaitLimit, [&] { return ran; }));
    }

    // Runs the authentication as a correct client does, the client's nonce being 55…55.
    void Authenticate() {
        ASSERT_TRUE(m_client->SendCommand(Auth(Bytes(0x55), std::nullopt)));
        ASSERT_NE(m_clientEvents.WaitForCommand(1), nullptr);
        // MD5(00…0F, AA…AA): the peer's nonce with the check secret.
        ASSERT_TRUE(m_client->SendCommand(Auth(std::nullopt, FromHex("6789779b52b423fc77fcdcb0b0af073e"))));
        ASSERT_TRUE(m_service->WaitForOutcome(Outcome::Authenticated));
    }

    void TearDown() override {
        m_service.reset();
        m_client.reset();
        m_serverSide.reset();
        CoreRuntime::TearDown();
    }

    ClientRecorder m_clientEvents;
    std::unique_ptr<ScriptedIpcService> m_service;
    std::shared_ptr<IntraProcessConnector> m_client;
    std::shared_ptr<IntraProcessConnector> m_serverSide;
};

TEST_F(ScriptedIpcServiceTest, AnswersTheNonceWithTheAnswerSecretAndAcceptsTheCheckSecretsDigest) {
    Start(DefaultScript());
    ASSERT_TRUE(m_client->SendCommand(Auth(Bytes(0x55), std::nullopt)));
    const auto answer = m_clientEvents.WaitForCommand(1);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetCommandClass(), 1);
    EXPECT_EQ(answer->GetCommandType(), 45);
    EXPECT_EQ(answer->GetParamIds(), (std::vector<uint8_t>{9, 10, 254}));
    // MD5(55…55, 11…11), computed outside the project.
    EXPECT_EQ(Param(*answer, 10), FromHex("54dfde98646a5db25ebac892c8161879"));
    EXPECT_EQ(Param(*answer, 9), FromHex("000102030405060708090a0b0c0d0e0f"));
    EXPECT_EQ(m_service->LastNonce(), DefaultScript().nonce);

    ASSERT_TRUE(m_client->SendCommand(Auth(std::nullopt, FromHex("6789779b52b423fc77fcdcb0b0af073e"))));
    ASSERT_TRUE(m_service->WaitForOutcome(Outcome::Authenticated));
    Settle();
    EXPECT_EQ(m_service->Outcomes(), (std::vector<Outcome>{Outcome::NonceAnswered, Outcome::Authenticated}));
    EXPECT_TRUE(m_clientEvents.Events().empty()) << "an authenticated connection stays";
    EXPECT_EQ(m_service->ReceivedOfType(45).size(), 2u);
}

TEST_F(ScriptedIpcServiceTest, ScriptedWrongAnswerAndRandomNonce) {
    ScriptedIpcService::Script script = DefaultScript();
    script.answerWithCheckSecret = true;
    script.nonce.reset();
    Start(script);
    ASSERT_TRUE(m_client->SendCommand(Auth(Bytes(0x55), std::nullopt)));
    const auto answer = m_clientEvents.WaitForCommand(1);
    ASSERT_NE(answer, nullptr);
    // MD5(55…55, AA…AA): the check secret where the answer secret belongs.
    EXPECT_EQ(Param(*answer, 10), FromHex("a0f400ad996be81a999cb37b42ec0601"));
    const auto nonce = m_service->LastNonce();
    ASSERT_TRUE(nonce.has_value());
    EXPECT_EQ(Param(*answer, 9), std::vector<uint8_t>(nonce->begin(), nonce->end()));
}

struct RefusalCase {
    const char* name;
    std::vector<flhelper::BCommand> commands;
    Outcome outcome;
};

class ScriptedIpcServiceRefusalTest : public ScriptedIpcServiceTest,
                                      public ::testing::WithParamInterface<RefusalCase> {};

// Every fault ends the connection: the client sees it closed and nothing it sends afterwards is answered.
TEST_P(ScriptedIpcServiceRefusalTest, RefusesAndDropsTheConnection) {
    Start(DefaultScript());
    for (const auto& command : GetParam().commands) ASSERT_TRUE(m_client->SendCommand(command));
    ASSERT_TRUE(m_service->WaitForOutcome(GetParam().outcome));
    ASSERT_TRUE(m_clientEvents.WaitForClosed());
    EXPECT_EQ(m_clientEvents.Events(), (std::vector{IProcessConnector::EventFuncError_Closed}));
    EXPECT_EQ(m_serverSide->GetIPCAuthStatus(), 3);
    const std::size_t received = m_service->ReceivedCommands().size();
    m_client->SendCommand(InitIpc());
    Settle();
    EXPECT_EQ(m_service->Outcomes().back(), GetParam().outcome);
    EXPECT_EQ(m_service->ReceivedCommands().size(), received) << "nothing is read after the drop";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptedIpcServiceRefusalTest,
    ::testing::Values(RefusalCase{"AnswerMadeWithTheAnswerSecret",
                                  {Auth(Bytes(0x55), std::nullopt),
                                   Auth(std::nullopt, FromHex("389b79e5807ddd077a71fce4dadd41f4"))},
                                  Outcome::AnswerRefused},
                      RefusalCase{"AnswerMissing",
                                  {Auth(Bytes(0x55), std::nullopt), Auth(Bytes(0x66), std::nullopt)},
                                  Outcome::AnswerRefused},
                      RefusalCase{"AnswerCut",
                                  {Auth(Bytes(0x55), std::nullopt),
                                   Auth(std::nullopt, FromHex("6789779b52b423fc77fcdcb0b0af07"))},
                                  Outcome::AnswerRefused},
                      RefusalCase{"InitBeforeAuthentication", {InitIpc()}, Outcome::OutOfTurn},
                      RefusalCase{"ShortNonce", {Auth(Bytes(0x55, 15), std::nullopt)}, Outcome::OutOfTurn},
                      RefusalCase{"AuthOfAnotherClass", {flhelper::BCommand(45, 2)}, Outcome::OutOfTurn}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptedIpcServiceTest, StaysSilentToTheNonceWhenScripted) {
    ScriptedIpcService::Script script = DefaultScript();
    script.answerNonce = false;
    Start(script);
    ASSERT_TRUE(m_client->SendCommand(Auth(Bytes(0x55), std::nullopt)));
    ASSERT_NE(m_service->WaitForCommand(45), nullptr);
    Settle();
    EXPECT_TRUE(m_clientEvents.Received().empty());
    EXPECT_TRUE(m_service->Outcomes().empty());
    EXPECT_EQ(m_serverSide->GetIPCAuthStatus(), 0);
}

struct InitCase {
    const char* name;
    std::optional<uint32_t> mask;
    std::optional<bool> sessionFlag;
    std::vector<uint8_t> ids;
};

class ScriptedIpcServiceInitTest : public ScriptedIpcServiceTest,
                                   public ::testing::WithParamInterface<InitCase> {};

TEST_P(ScriptedIpcServiceInitTest, AnswersInitIpcWithTheChosenMaskAndVersion) {
    ScriptedIpcService::Script script = DefaultScript();
    script.runningMask = GetParam().mask;
    script.sessionFlag = GetParam().sessionFlag;
    script.checkVersion = true;
    Start(script);
    Authenticate();
    ASSERT_TRUE(m_client->SendCommand(InitIpc()));
    const auto response = m_clientEvents.WaitForCommand(2);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->GetCommandClass(), 1);
    EXPECT_EQ(response->GetCommandType(), 2);
    EXPECT_EQ(response->GetParamIds(), GetParam().ids);
    EXPECT_EQ(response->GetParamUInt32Optional(6), std::optional<uint32_t>(2));
    EXPECT_EQ(response->GetParamUInt32Optional(1), std::optional<uint32_t>(1));
    EXPECT_EQ(response->GetParamUInt32Optional(3), GetParam().mask);
    EXPECT_EQ(response->GetParamUInt32Optional(4), std::optional<uint32_t>(4242));
    EXPECT_EQ(response->GetParamBool(5).second, false);
    EXPECT_EQ(response->GetParamString(8).second, L"15");
    EXPECT_EQ(response->GetParamString(9).second, L"8");
    EXPECT_EQ(response->GetParamString(10).second, L"3");
    if (GetParam().sessionFlag) {
        EXPECT_EQ(response->GetParamBool(7).second, *GetParam().sessionFlag);
    }
    EXPECT_EQ(m_serverSide->GetProcessType(), 2u);
    EXPECT_EQ(m_serverSide->GetProcessId(), 77);
    EXPECT_TRUE(m_service->WaitForOutcome(Outcome::InitAnswered));
}

INSTANTIATE_TEST_SUITE_P(
    Responses, ScriptedIpcServiceInitTest,
    ::testing::Values(InitCase{"Mask3", 0x3, std::nullopt, {1, 3, 4, 5, 6, 8, 9, 10, 254}},
                      InitCase{"NoMask", std::nullopt, std::nullopt, {1, 4, 5, 6, 8, 9, 10, 254}},
                      InitCase{"Mask13WithSessionFlag", 0x13, true, {1, 3, 4, 5, 6, 7, 8, 9, 10, 254}}),
    [](const ::testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptedIpcServiceTest, RefusesAnotherVersionWithReason8) {
    ScriptedIpcService::Script script = DefaultScript();
    script.checkVersion = true;
    Start(script);
    Authenticate();
    // "03" is not "3": versions compare as whole texts.
    ASSERT_TRUE(m_client->SendCommand(InitIpc(L"03")));
    const auto refusal = m_clientEvents.WaitForCommand(2);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->GetCommandType(), 22);
    EXPECT_EQ(refusal->GetParamUInt32Optional(2), std::optional<uint32_t>(1));
    EXPECT_EQ(refusal->GetParamUInt32Optional(1), std::optional<uint32_t>(8));
    EXPECT_EQ(refusal->GetParamString(7).second, L"IncompatibleVersion");
    EXPECT_EQ(refusal->GetParamString(3).second, L"15");
    EXPECT_EQ(refusal->GetParamString(4).second, L"8");
    EXPECT_EQ(refusal->GetParamString(5).second, L"3");
    EXPECT_EQ(refusal->GetParamUInt32Optional(6), std::optional<uint32_t>(2));
    EXPECT_TRUE(m_service->WaitForOutcome(Outcome::InitRefused));
    Settle();
    EXPECT_EQ(m_clientEvents.Received().size(), 2u) << "no response after the refusal";
}

TEST_F(ScriptedIpcServiceTest, SilentInitLeavesTheClientWaiting) {
    ScriptedIpcService::Script script = DefaultScript();
    script.initAnswer = ScriptedIpcService::InitAnswer::Silent;
    Start(script);
    Authenticate();
    ASSERT_TRUE(m_client->SendCommand(InitIpc()));
    ASSERT_NE(m_service->WaitForCommand(ScriptedIpcService::InitIpcType), nullptr);
    Settle();
    EXPECT_EQ(m_clientEvents.Received().size(), 1u) << "only the nonce answer";
}

TEST_F(ScriptedIpcServiceTest, AnswersCommandsOfOtherClassesWhenScripted) {
    ScriptedIpcService::Script script = DefaultScript();
    script.answerCommands = true;
    Start(script);
    Authenticate();
    flhelper::BCommand control = Control(110);
    control.AddParamUInt32(255, 6);
    flhelper::BCommand command(5, 2);
    command.AddParamUInt32(255, 7);
    command.AddParamInt32(243, 2);
    ASSERT_TRUE(m_client->SendCommand(control));
    ASSERT_TRUE(m_client->SendCommand(command));

    const auto answer = m_clientEvents.WaitForCommand(2);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetCommandClass(), 2);
    EXPECT_EQ(answer->GetCommandType(), 5);
    EXPECT_EQ(answer->GetParamUInt32Optional(250), std::optional<uint32_t>(7));
    EXPECT_EQ(answer->GetParamInt32(253).second, 2);
    Settle();
    EXPECT_EQ(m_clientEvents.Received().size(), 2u) << "a control command is not answered";
    EXPECT_EQ(m_service->Outcomes().back(), Outcome::CommandAnswered);
}

TEST_F(ScriptedIpcServiceTest, SendsDisconnectTerminateAndResponsesOnRequest) {
    Start(DefaultScript());
    Authenticate();
    ASSERT_TRUE(m_service->SendDisconnectIpc(1));
    ASSERT_TRUE(m_service->SendDisconnectIpc(13, 4));
    ASSERT_TRUE(m_service->SendTerminateProcess());
    ASSERT_TRUE(m_service->SendInitIpcResponse(4, std::nullopt));
    ASSERT_NE(m_clientEvents.WaitForCommand(5), nullptr);
    const auto received = m_clientEvents.Received();

    EXPECT_EQ(received[1]->GetParamUInt32Optional(2), std::optional<uint32_t>(1));
    EXPECT_EQ(received[1]->GetParamString(7).second, L"UserEnd");
    EXPECT_EQ(received[2]->GetParamUInt32Optional(2), std::optional<uint32_t>(4));
    EXPECT_EQ(received[2]->GetParamUInt32Optional(1), std::optional<uint32_t>(13));
    EXPECT_FALSE(received[2]->HasParam(7)) << "no name from reason 13 on";
    EXPECT_EQ(received[3]->GetCommandType(), 12);
    EXPECT_EQ(received[3]->GetParamIds(), (std::vector<uint8_t>{254}));
    EXPECT_EQ(received[4]->GetCommandType(), 2);
    EXPECT_EQ(received[4]->GetParamUInt32Optional(1), std::optional<uint32_t>(4));
    EXPECT_FALSE(received[4]->HasParam(3));
}

TEST_F(ScriptedIpcServiceTest, DestroyingThePeerClosesItsConnections) {
    Start(DefaultScript());
    Authenticate();
    m_service.reset();
    ASSERT_TRUE(m_clientEvents.WaitForClosed());
    EXPECT_EQ(m_clientEvents.Events(), (std::vector{IProcessConnector::EventFuncError_Closed}));
}

// The same exchange over the stream channel, the peer accepting on the endpoint of a port.
TEST_F(ScriptedIpcServiceTest, RunsTheExchangeOverTheStreamChannel) {
    const std::string directory = Home() + "/ipc";
    std::filesystem::create_directories(directory);
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
    flplatform::IpcEndpoint::SetDirectoryForTests(directory);

    ScriptedIpcService service(DefaultScript());
    EXPECT_EQ(service.Listen(7001), directory + "/ipc-7001");
    ClientRecorder events;
    auto client = std::make_shared<flprocessconnector::TcpProcessConnector>(events.Function());
    ASSERT_TRUE(client->StartClient(7001, true, "127.0.0.1"));
    // The first EventFuncError_None marks the connection.
    ASSERT_TRUE(events.WaitForConnected());
    ASSERT_TRUE(client->SendCommand(Auth(Bytes(0x55), std::nullopt)));
    const auto answer = events.WaitForCommand(1);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Param(*answer, 10), FromHex("54dfde98646a5db25ebac892c8161879"));
    ASSERT_TRUE(client->SendCommand(Auth(std::nullopt, FromHex("6789779b52b423fc77fcdcb0b0af073e"))));
    ASSERT_TRUE(client->SendCommand(InitIpc()));
    const auto response = events.WaitForCommand(2);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->GetCommandType(), 2);
    EXPECT_EQ(response->GetParamUInt32Optional(3), std::optional<uint32_t>(3));
    EXPECT_EQ(service.Outcomes(),
              (std::vector<Outcome>{Outcome::NonceAnswered, Outcome::Authenticated, Outcome::InitAnswered}));

    service.Stop();
    ASSERT_TRUE(events.WaitForClosed());
    client->CloseConnection(IProcessConnector::EventFuncError_None);
    flplatform::IpcEndpoint::SetDirectoryForTests({});
}

}  // namespace
