// The user-interface process's secure network over the whole in-process road: the shared-layer IPC object
// started through the hub's intra-process connector server, and the network side's secure-network adapter
// (the test fake) registered on the hub as a service-side handler of class 1.

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/RouterCommand/CRCmdAck.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Network/HubFixture.h"
#include "Core/InterProcess/ProcessConnector/IProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"
#include "Core/InterProcess/SecureNetwork/NetworkCallbackHandle.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"
#include "Core/InterProcess/Shared/TestInterProcessShared.h"
#include "Core/SecureNetwork/Interface/Context.h"
#include "Core/SecureNetwork/Interface/SecureNetworkContextKeys.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"
#include "Peers/FakeSecureNetworkIpcAdapter.h"
#include "Support/LogCapture.h"

namespace {

using flinterprocessbase::SecureNetwork;
using fltest::FakeSecureNetworkIpcAdapter;

constexpr uint32_t kService = 1;
constexpr uint32_t kUserInterface = 2;
constexpr uint32_t kOwnClientId = 1234;
constexpr uint8_t kControlDisconnectIpc = 22;

// The fake adapter as the hub's handler of the secure-network commands: it takes what a process sends to
// the service and answers through the hub into the sender's OS session.
class AdapterOnHub : public flinterprocessbase::INetworkIPCCommandHandler {
public:
    explicit AdapterOnHub(std::weak_ptr<flinterprocessbase::IInterProcessNetwork> hub)
        : adapter([this](uint32_t processType, flhelper::BCommand command) { Send(processType, command); }),
          m_hub(std::move(hub)) {}

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector> connector) override {
        if (!command || !connector) return false;
        const auto senderType = static_cast<uint32_t>(command->GetParamInt32(243).second);
        {
            std::lock_guard lock(m_mutex);
            m_sessions[senderType] = static_cast<uint32_t>(connector->GetSessionId());
        }
        return adapter.HandleIpcCommand(senderType, *command);
    }

    // Sends the command through the hub to the process of the type, in the session it last spoke from.
    void Send(uint32_t processType, flhelper::BCommand command) {
        const auto hub = m_hub.lock();
        ASSERT_NE(nullptr, hub);
        uint32_t session = 0;
        {
            std::lock_guard lock(m_mutex);
            const auto found = m_sessions.find(processType);
            ASSERT_NE(m_sessions.end(), found) << "process type " << processType << " never spoke";
            session = found->second;
        }
        EXPECT_TRUE(hub->SendCommand(command, processType, session, true));
    }

    FakeSecureNetworkIpcAdapter adapter;

private:
    const std::weak_ptr<flinterprocessbase::IInterProcessNetwork> m_hub;
    std::mutex m_mutex;
    std::map<uint32_t, uint32_t> m_sessions;
};

// What the completions of sends were called with, in call order; they run on the IPC object's strand. The
// record outlives the test body: a send still pending then is failed when the fixture drops the instance.
class Completions {
public:
    struct Call {
        int tag = 0;
        boost::system::error_code error;
        flhelper::BCommand answer;
    };

    flsecurenetwork::ISecureNetwork::SendCompletion Recording(int tag) {
        return
            [state = m_state, tag](const boost::system::error_code& error, const flhelper::BCommand& answer) {
                std::lock_guard lock(state->mutex);
                state->calls.push_back({tag, error, answer});
            };
    }
    std::vector<Call> Calls() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->calls;
    }
    std::size_t Count() const { return Calls().size(); }

private:
    struct State {
        std::mutex mutex;
        std::vector<Call> calls;
    };
    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

// What a registration's callback received; it keeps the data (and so the delivery's acknowledgement)
// until the test releases it.
class Deliveries {
public:
    flinterprocessbase::ISecureNetworkIPC::ReceiveCallback Keeping() {
        return [state = m_state](flsecurenetwork::SecureNetworkData data) {
            std::lock_guard lock(state->mutex);
            state->kept.push_back(std::move(data));
        };
    }
    std::vector<flsecurenetwork::SecureNetworkData> Kept() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->kept;
    }
    // Drops the kept data outside the lock: the last copy's release sends the acknowledgement.
    void Release() {
        std::vector<flsecurenetwork::SecureNetworkData> dropped;
        std::lock_guard lock(m_state->mutex);
        dropped.swap(m_state->kept);
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<flsecurenetwork::SecureNetworkData> kept;
    };
    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

flhelper::BCommand SampleCommand(uint8_t commandClass = 20, uint32_t value = 4711) {
    flhelper::BCommand command(3, commandClass);
    command.AddParamUInt32(1, value);
    return command;
}

flstd::ByteArrayWrapper Bytes(const std::vector<uint8_t>& bytes) {
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

class SecureNetworkHubTest : public fltest::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // Registered before any process connects, so no command is dispatched meanwhile.
        m_adapter = std::make_shared<AdapterOnHub>(hub);
        hub->RegisterCommandHandler(static_cast<uint8_t>(SecureNetwork::CommandClass),
                                    {SecureNetwork::TypeSend, SecureNetwork::TypeRegister,
                                     SecureNetwork::TypeUnregister, SecureNetwork::TypeDeliveryAcknowledge},
                                    {4, m_adapter});
        Adapter().SetClientId(kUserInterface, kOwnClientId);

        // Held as the user-interface object holds it, for the whole test.
        m_network = SecureNetwork::GetInstance();
        m_ipc = std::make_shared<fltest::TestInterProcessShared>(kUserInterface, Version());
        flinterprocessbase::InterProcessHolder::Set(m_ipc);
        m_ipc->StartIntraCommunication(intra->GetServer());
        ASSERT_EQ(flinterprocessbase::IInterProcessBase::StateInitialised, m_ipc->GetState());
        // As the application does once it is up: commands from the network side are processed as they come.
        m_ipc->FlushQueuedCommands(true);
    }
    void TearDown() override {
        m_network.reset();
        flinterprocessbase::InterProcessHolder::Set(nullptr);
        if (m_ipc) m_ipc->StopCommunication(1);
        HubFixture::TearDown();
        m_ipc.reset();
        m_adapter.reset();
    }

    FakeSecureNetworkIpcAdapter& Adapter() { return m_adapter->adapter; }

    // The packets the adapter received, once there are `count` of them.
    std::vector<FakeSecureNetworkIpcAdapter::Packet> PacketsWhenThere(std::size_t count) {
        EXPECT_TRUE(Eventually([&] { return Adapter().Packets().size() >= count; }));
        return Adapter().Packets();
    }

    // A registration for the class whose type 78 has reached the adapter.
    std::shared_ptr<flinterprocessbase::NetworkCallbackHandleBase> Register(
        uint8_t commandClass, flinterprocessbase::ISecureNetworkIPC::ReceiveCallback callback) {
        auto handle = m_network->RegisterBCommandCallback(commandClass, std::move(callback));
        EXPECT_NE(nullptr, handle);
        const auto typed = std::dynamic_pointer_cast<flinterprocessbase::NetworkCallbackHandle>(handle);
        EXPECT_NE(nullptr, typed);
        if (!typed) return handle;
        EXPECT_TRUE(Eventually([&] {
            for (const auto& registration : Adapter().Registrations()) {
                if (registration.id == typed->GetRegistrationId()) return true;
            }
            return false;
        }));
        return handle;
    }

    std::shared_ptr<AdapterOnHub> m_adapter;
    std::shared_ptr<fltest::TestInterProcessShared> m_ipc;
    std::shared_ptr<SecureNetwork> m_network;
};

TEST_F(SecureNetworkHubTest, SendsAreNumberedFromZeroAndCarryTheContextTimeOut) {
    const flstd::ByteArrayWrapper command = SampleCommand().Serialize();
    flsecurenetwork::Context withTimeout;
    flsecurenetwork::Context::Set(withTimeout, flsecurenetwork::SendTimeoutKey,
                                  boost::posix_time::milliseconds(1500));
    struct Case {
        const char* name;
        std::function<void()> send;
        uint32_t targetId;
        uint32_t payloadType;
        flstd::ByteArrayWrapper payload;
        std::optional<uint64_t> timeoutMilliseconds;
    };
    const Case cases[] = {
        {"SendBCommand", [&] { m_network->SendBCommand(7, SampleCommand(), {}); }, 7, 2, command, {}},
        {"SendPacket with 1.5 s in SendTimeoutKey",
         [&] { m_network->SendPacket(8, 2, command, {}, withTimeout); }, 8, 2, command, 1500},
        {"SendPacket without the key",
         [&] { m_network->SendPacket(9, 2, command, {}, flsecurenetwork::Context()); },
         9,
         2,
         command,
         {}},
        {"SendPayload",
         [&] {
             m_network->SendPayload(10, 1, Bytes({0xAA, 0xBB}), {});
         },
         10,
         1,
         Bytes({0xAA, 0xBB}),
         {}},
    };
    for (const Case& c : cases) c.send();

    const auto packets = PacketsWhenThere(std::size(cases));
    ASSERT_EQ(std::size(cases), packets.size());
    for (uint32_t index = 0; index < packets.size(); ++index) {
        const Case& c = cases[index];
        EXPECT_EQ(kUserInterface, packets[index].processType) << c.name;
        EXPECT_EQ(index, packets[index].acknowledgementId) << c.name;
        EXPECT_EQ(c.targetId, packets[index].targetId) << c.name;
        EXPECT_EQ(c.payloadType, packets[index].payloadType) << c.name;
        EXPECT_EQ(c.payload, packets[index].payload) << c.name;
        EXPECT_EQ(c.timeoutMilliseconds, packets[index].timeoutMilliseconds) << c.name;
    }
}

TEST_F(SecureNetworkHubTest, TheAdaptersAcknowledgementReachesTheCallbackOnce) {
    Completions completions;
    m_network->SendBCommand(7, SampleCommand(), completions.Recording(0));
    m_network->SendBCommand(7, SampleCommand(), completions.Recording(1));
    const auto packets = PacketsWhenThere(2);
    ASSERT_EQ(2u, packets.size());

    const flhelper::BCommand answer = SampleCommand(21, 99);
    Adapter().Acknowledge(packets[1], flsecurenetwork::MakeSecureNetworkErrorCode(8), answer);
    ASSERT_TRUE(Eventually([&] { return completions.Count() == 1; }));
    auto calls = completions.Calls();
    EXPECT_EQ(1, calls[0].tag);
    EXPECT_EQ(8, calls[0].error.value());
    EXPECT_STREQ("SecureNetwork", calls[0].error.category().name());
    EXPECT_EQ(answer, calls[0].answer);

    // The repeated acknowledgement arrives before the one of the other send, so once that one is in, the
    // repeat has found nothing.
    Adapter().Acknowledge(packets[1], {}, SampleCommand(21, 100));
    Adapter().Acknowledge(packets[0], {}, flhelper::BCommand());
    ASSERT_TRUE(Eventually([&] { return completions.Count() >= 2; }));
    calls = completions.Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(0, calls[1].tag);
    EXPECT_FALSE(calls[1].error);
    EXPECT_EQ(flhelper::BCommand(), calls[1].answer);
    EXPECT_EQ(0u, m_network->PendingAcknowledgementCount());
}

TEST_F(SecureNetworkHubTest, ARegistrationThatCannotBeSentGivesAnEmptyHandle) {
    flinterprocessbase::InterProcessHolder::Set(nullptr);
    Deliveries deliveries;
    EXPECT_EQ(nullptr, m_network->RegisterBCommandCallback(20, deliveries.Keeping()));
    EXPECT_EQ(0u, m_network->RegistrationCount());

    // The next registration that can leave is the first the adapter hears of.
    flinterprocessbase::InterProcessHolder::Set(m_ipc);
    const auto handle = Register(21, deliveries.Keeping());
    const auto registrations = Adapter().Registrations();
    ASSERT_EQ(1u, registrations.size());
    EXPECT_EQ(21u, registrations[0].commandClass);
    EXPECT_EQ(kUserInterface, registrations[0].processType);

    EXPECT_TRUE(Adapter().Deliver(555, kOwnClientId, 0, SampleCommand(20)).empty())
        << "the network side knows no registration for class 20";
}

TEST_F(SecureNetworkHubTest, ADeliveryReachesTheCallbackAndIsAcknowledgedOnceReleased) {
    fltest::LogCapture capture(Home());
    Deliveries deliveries;
    const auto handle = Register(20, deliveries.Keeping());

    const flhelper::BCommand command = SampleCommand(20);
    ASSERT_EQ(std::vector<uint32_t>{0}, Adapter().Deliver(555, kOwnClientId, 9, command));
    ASSERT_TRUE(Eventually([&] { return deliveries.Kept().size() == 1; }));
    {
        const auto kept = deliveries.Kept();
        EXPECT_EQ(555u, kept[0].senderId);
        EXPECT_EQ(kOwnClientId, kept[0].targetId);
        EXPECT_EQ(9u, kept[0].serialNumber);
        EXPECT_EQ(command, kept[0].command);
        ASSERT_NE(nullptr, kept[0].acknowledgement);
    }
    EXPECT_TRUE(Adapter().DeliveryAcknowledgements().empty()) << "the callback still holds the data";

    deliveries.Release();
    ASSERT_TRUE(Eventually([&] { return Adapter().DeliveryAcknowledgements().size() == 1; }));
    const auto unanswered = Adapter().DeliveryAcknowledgements()[0];
    EXPECT_EQ(0u, unanswered.deliveryId);
    EXPECT_EQ(6u, unanswered.result);
    EXPECT_TRUE(unanswered.answer.IsEmpty());
    EXPECT_TRUE(capture.Contains(LogLevelWarning,
                                 L"SecureNetwork::HandleBCmdCallback(): Not handled, "
                                 L"RegistrationID: "));

    // One the callback's holder answers is acknowledged with its result and answer bytes.
    Adapter().Deliver(556, kOwnClientId, 10, command);
    ASSERT_TRUE(Eventually([&] { return deliveries.Kept().size() == 1; }));
    deliveries.Kept()[0].acknowledgement->SetResult(Bytes({1, 2, 3}), flrcmd::AckResult::Success);
    deliveries.Release();
    ASSERT_TRUE(Eventually([&] { return Adapter().DeliveryAcknowledgements().size() == 2; }));
    const auto answered = Adapter().DeliveryAcknowledgements()[1];
    EXPECT_EQ(1u, answered.deliveryId);
    EXPECT_EQ(1u, answered.result);
    EXPECT_EQ(Bytes({1, 2, 3}), answered.answer);
}

TEST_F(SecureNetworkHubTest, DestroyingAHandleAfterReleaseUnregistersAgain) {
    Deliveries deliveries;
    auto handle = Register(20, deliveries.Keeping());
    ASSERT_NE(nullptr, handle);
    const auto registrationId =
        std::dynamic_pointer_cast<flinterprocessbase::NetworkCallbackHandle>(handle)->GetRegistrationId();

    handle->Release();
    ASSERT_TRUE(Eventually([&] { return Adapter().Unregistrations().size() == 1; }));
    EXPECT_TRUE(Adapter().Registrations().empty());
    EXPECT_EQ(0u, m_network->RegistrationCount());

    handle.reset();
    ASSERT_TRUE(Eventually([&] { return Adapter().Unregistrations().size() == 2; }));
    const auto unregistrations = Adapter().Unregistrations();
    EXPECT_EQ(registrationId, unregistrations[0]);
    EXPECT_EQ(registrationId, unregistrations[1]);
}

TEST_F(SecureNetworkHubTest, TheServicesDisconnectFailsThePendingSends) {
    Completions completions;
    m_network->SendBCommand(7, SampleCommand(), completions.Recording(0));
    m_network->SendBCommand(8, SampleCommand(), completions.Recording(1));
    const auto packets = PacketsWhenThere(2);
    ASSERT_EQ(2u, packets.size());

    flhelper::BCommand disconnect(kControlDisconnectIpc, 1);
    disconnect.AddParamUInt32(1, 1);
    disconnect.AddParamInt32(2, static_cast<int32_t>(kService));
    m_adapter->Send(kUserInterface, disconnect);
    ASSERT_TRUE(Eventually([&] { return completions.Count() >= 2; }));

    const auto calls = completions.Calls();
    ASSERT_EQ(2u, calls.size());
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(index, calls[index].tag) << "in ascending id order";
        EXPECT_EQ(16, calls[index].error.value());
        EXPECT_STREQ("ManagedDevice", calls[index].error.category().name());
        EXPECT_EQ(flhelper::BCommand(), calls[index].answer);
    }
    EXPECT_EQ(0u, m_network->PendingAcknowledgementCount());

    // A late acknowledgement of a failed send finds nothing; a send made afterwards is answered as usual.
    Adapter().Acknowledge(packets[0], {}, SampleCommand());
    m_network->SendBCommand(9, SampleCommand(), completions.Recording(2));
    const auto later = PacketsWhenThere(3);
    ASSERT_EQ(3u, later.size());
    EXPECT_EQ(2u, later[2].acknowledgementId);
    Adapter().Acknowledge(later[2], {}, SampleCommand());
    ASSERT_TRUE(Eventually([&] { return completions.Count() >= 3; }));
    EXPECT_EQ(3u, completions.Count());
    EXPECT_EQ(2, completions.Calls()[2].tag);
}

// The hub announces every process's departure to the others of its session; the pending sends still get
// their answers from the network side, so only a Control_DisconnectIPC that names the network side
// (parameter 2) may fail them.
TEST_F(SecureNetworkHubTest, AnotherProcesssDepartureLeavesTheSendsPending) {
    Completions completions;
    m_network->SendBCommand(7, SampleCommand(), completions.Recording(0));
    const auto packets = PacketsWhenThere(1);
    ASSERT_EQ(1u, packets.size());

    const auto session = static_cast<uint32_t>(ServerSide(0)->GetSessionId());
    fltest::HubTestPeer& helper = Join(4, 4242, session);
    ASSERT_TRUE(Eventually([&] { return (m_ipc->GetInitialisedProcessMask() & 4) != 0; }));
    helper.GetConnector()->Stop();
    ASSERT_TRUE(Eventually([&] { return (m_ipc->GetInitialisedProcessMask() & 4) == 0; }));

    EXPECT_EQ(0u, completions.Count());
    EXPECT_EQ(1u, m_network->PendingAcknowledgementCount());
    Adapter().Acknowledge(packets[0], {}, SampleCommand(21));
    ASSERT_TRUE(Eventually([&] { return completions.Count() == 1; }));
    EXPECT_FALSE(completions.Calls()[0].error);
    EXPECT_EQ(SampleCommand(21), completions.Calls()[0].answer);
}

}  // namespace
