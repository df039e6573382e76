#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"
#include "Core/InterProcess/Network/HubFixture.h"
#include "Core/InterProcess/Object/IpcRouterClockCreator.h"
#include "Core/InterProcess/Object/TestInterProcess.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::IInterProcessBase;
using flinterprocessbase::IInterProcessNetwork;
using flprocessconnector::ProcessConnector;
using fltest::TestInterProcess;

constexpr uint8_t ServiceClass = 2;
constexpr uint8_t ServiceCommandType = 2;

// A service-side handler of class-2 commands: it keeps every command it is handed and answers each one to
// its sender (parameter 250 = the command's number 255, to the sender's type 243 in the sender's session).
class AnsweringRecorder : public flinterprocessbase::INetworkIPCCommandHandler {
public:
    explicit AnsweringRecorder(std::weak_ptr<IInterProcessNetwork> hub) : m_hub(std::move(hub)) {}

    bool HandleIpcCommand(std::shared_ptr<BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector> connector) override {
        {
            std::lock_guard lock(m_mutex);
            m_received.push_back(*command);
        }
        const auto hub = m_hub.lock();
        if (!hub) return false;
        BCommand answer(command->GetCommandType(), command->GetCommandClass());
        answer.AddParamUInt32(250, command->GetParamUInt32(255).second);
        return hub->SendCommand(answer, static_cast<uint32_t>(command->GetParamInt32(243).second),
                                static_cast<uint32_t>(connector->GetSessionId()), true);
    }

    std::vector<BCommand> Received() const {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    const std::weak_ptr<IInterProcessNetwork> m_hub;
    mutable std::mutex m_mutex;
    std::vector<BCommand> m_received;
};

// What a send's callback was given.
struct Outcome {
    std::mutex mutex;
    std::optional<uint8_t> result;
    BCommand answer;
};

// The user-interface process's IPC object in the same process as the hub, joining it through the intra
// handler's connector server the way the shared layer does.
class HubMainRoadTest : public fltest::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // Before any process connects: the hub's dispatchers are filled before traffic, never during it.
        service = std::make_shared<AnsweringRecorder>(hub);
        hub->RegisterCommandHandler(ServiceClass, {ServiceCommandType}, {4, service});
    }
    void TearDown() override {
        if (object) {
            object->StopCommunication(1);
            object.reset();
        }
        flinterprocessbase::IpcRouterClockCreator::ResetForTests();
        HubFixture::TearDown();
    }

    // An object of the user-interface type with the secrets in force now.
    void MakeObject() {
        object = std::make_shared<TestInterProcess>(IInterProcessBase::UserInterfaceProcessType, Version());
        object->RouteInitResponses(true);
    }

    std::shared_ptr<flprocessconnector::IntraProcessConnector> JoinThroughIntraServer() {
        object->ResetForNewConnection();
        auto client =
            std::make_shared<flprocessconnector::IntraProcessConnector>(object->MakeEventFunction());
        object->StoreConnector(client);
        object->ResetInitialisationEvent();
        intra->GetServer()->Connect(client);
        object->EventFunctionInternal(client, ProcessConnector::EventFuncError_None);
        return client;
    }

    std::shared_ptr<AnsweringRecorder> service;
    std::shared_ptr<TestInterProcess> object;
};

TEST_F(HubMainRoadTest, TheUserInterfaceObjectReachesState3AndHasItsClass2CommandAnswered) {
    MakeObject();
    const auto client = JoinThroughIntraServer();

    ASSERT_TRUE(Eventually([&] { return object->GetState() == IInterProcessBase::StateInitialised; }));
    EXPECT_EQ(client->GetIPCAuthStatus(), 2);
    // The running mask of the response was the service and the object itself.
    EXPECT_EQ(hub->GetRunningProcessMask(IInterProcessNetwork::InvalidSession), 0x3u);
    EXPECT_EQ(object->GetInitialisedProcessMask(), 0x1u);
    EXPECT_TRUE(object->HasRunningProcess(IInterProcessBase::ServiceProcessType));
    ASSERT_TRUE(Eventually([&] { return calls.Contains("connected 2"); }));
    // The application turns on processing of received commands once it is ready for them.
    object->FlushQueuedCommands(true);

    auto outcome = std::make_shared<Outcome>();
    BCommand command(ServiceCommandType, ServiceClass);
    const uint32_t commandId = object->SendCommand(
        command, IInterProcessBase::ServiceProcessType,
        [outcome](const BCommand& answer, uint8_t result) {
            std::lock_guard lock(outcome->mutex);
            outcome->result = result;
            outcome->answer = answer;
        },
        30, false);
    ASSERT_NE(commandId, 0u);

    ASSERT_TRUE(Eventually([&] {
        std::lock_guard lock(outcome->mutex);
        return outcome->result.has_value();
    })) << "the answer never reached the callback";
    const auto received = service->Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].GetCommandClass(), ServiceClass);
    EXPECT_EQ(received[0].GetCommandType(), ServiceCommandType);
    EXPECT_EQ(received[0].GetParamInt32(243).second, 2);
    EXPECT_EQ(received[0].GetParamUInt32(253).second, 1u);
    EXPECT_NE(received[0].GetParamUInt32(255).second, 0u);
    EXPECT_EQ(received[0].GetParamUInt32(255).second, commandId);

    std::lock_guard lock(outcome->mutex);
    EXPECT_EQ(*outcome->result, 0);
    EXPECT_EQ(outcome->answer.GetParamUInt32(250).second, commandId);
}

// Both ends prove the secrets: the object checks the hub's digest with the answer secret, the hub checks the
// object's with the check secret. Only the same pair gets the object's connection authenticated on the hub.
TEST_F(HubMainRoadTest, OnlyAnObjectWithTheHubsSecretsIsAuthenticated) {
    struct Row {
        const char* name;
        bool answerDiffers;
        bool checkDiffers;
        const wchar_t* refusal;  // the line of the end that refuses, or nullptr
    };
    const std::vector<Row> rows = {
        {"same secrets", false, false, nullptr},
        {"answer secret differs", true, false, L"InterProcessBase::Received_IPCAuth() invalid response"},
        {"check secret differs", false, true, L"InterProcessNetwork::Received_IPCAuth() invalid response"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fltest::LogCapture log;
        flinterprocessbase::IpcSecrets::Values objectSecrets = secrets;
        if (row.answerDiffers) objectSecrets.answer[0] ^= 0xFF;
        if (row.checkDiffers) objectSecrets.check[0] ^= 0xFF;
        flinterprocessbase::IpcSecrets::SetForTests(objectSecrets);
        MakeObject();
        // The hub keeps the secrets it was made with; the rest of the test runs with them again.
        flinterprocessbase::IpcSecrets::SetForTests(secrets);
        JoinThroughIntraServer();

        if (row.refusal == nullptr) {
            ASSERT_TRUE(
                Eventually([&] { return object->GetState() == IInterProcessBase::StateInitialised; }));
            const auto established = hub->GetEstablishedConnections();
            ASSERT_EQ(established.size(), 1u);
            EXPECT_EQ(established[0]->GetIPCAuthStatus(), 2);
        } else {
            ASSERT_TRUE(Eventually([&] { return log.Contains(LogLevelError, row.refusal); }));
            EXPECT_NE(object->GetState(), IInterProcessBase::StateInitialised);
            EXPECT_TRUE(hub->GetEstablishedConnections().empty());
        }
        object->StopCommunication(1);
        object.reset();
        // An intra-process client that gives up does not tell the hub's end; only an established
        // connection is announced gone (by the object's Control_DisconnectIPC).
        ASSERT_TRUE(Eventually([&] { return hub->GetEstablishedConnections().empty(); }));
    }
}

}  // namespace
