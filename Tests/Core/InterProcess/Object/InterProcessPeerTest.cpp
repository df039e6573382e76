#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/InterProcess/Object/CommandInspection.h"
#include "Core/InterProcess/Object/IIpcRouterClock.h"
#include "Core/InterProcess/Object/IpcRouterClockCreator.h"
#include "Core/InterProcess/Object/TestInterProcess.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Peers/PeerProgram.h"
#include "Peers/ScriptedIpcService/ScriptedIpcService.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::IInterProcessBase;
using flinterprocessbase::IpcSecrets;
using flprocessconnector::IntraProcessConnector;
using flprocessconnector::ProcessConnector;
using fltest::ScriptedIpcService;
using Outcome = ScriptedIpcService::Outcome;

constexpr uint32_t OwnType = IInterProcessBase::UserInterfaceProcessType;
constexpr uint8_t ControlClass = ScriptedIpcService::ControlClass;
// What the scripted service puts into parameter 4 of its responses.
constexpr int32_t ServiceProcessId = 4242;

// The test object with the connection-lost signal open to the tests.
class PeerInterProcess : public fltest::TestInterProcess {
public:
    using InterProcessBase::ConnectionLostSignal;
    using TestInterProcess::TestInterProcess;
};

using fltest::Hex;
using fltest::PayloadIds;

// Values that callbacks and signals add on I/O threads.
template <class T>
class Collected {
public:
    void Add(T value) {
        std::lock_guard lock(m_mutex);
        m_values.push_back(std::move(value));
    }
    std::vector<T> Values() const {
        std::lock_guard lock(m_mutex);
        return m_values;
    }
    std::size_t Size() const { return Values().size(); }

private:
    mutable std::mutex m_mutex;
    std::vector<T> m_values;
};

// A router clock whose subscription is a command through the object (class 2, type 99), recording the
// object's state at each request.
class SubscribingClock : public flinterprocessbase::IIpcRouterClock {
public:
    static constexpr uint8_t SubscriptionType = 99;

    SubscribingClock(flinterprocessbase::IpcRouterClockCreator::SendFunction send,
                     std::function<uint32_t()> state)
        : m_send(std::move(send)), m_state(std::move(state)) {}

    void RequestSubscription() override {
        m_requests.Add(m_state());
        m_send(BCommand(SubscriptionType, 2));
    }
    void ReceviedRouterTime(const BCommand&) override {}
    boost::posix_time::ptime GetTime() override { return {}; }
    void Resync() override {}

    // The object's state at each subscription request.
    std::vector<uint32_t> Requests() const { return m_requests.Values(); }

private:
    const flinterprocessbase::IpcRouterClockCreator::SendFunction m_send;
    const std::function<uint32_t()> m_state;
    Collected<uint32_t> m_requests;
};

// A feature with no items: its registration is what the tests look at.
class FeatureAdapter : public flconfiguration::ConfigurationAdapter {
public:
    static constexpr uint32_t Feature = 77;
    explicit FeatureAdapter(std::shared_ptr<flconfiguration::IConfigurationHub> hub)
        : ConfigurationAdapter(Feature, std::move(hub), nullptr) {}
    std::map<uint32_t, uint8_t> GetItemTypes() const override { return {}; }
};

// The scripted service on the server side of an intra-process pair whose client side the object holds, as
// the shared layer starts the channel in process.
class InterProcessPeerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_secrets.answer.fill(0x55);
        m_secrets.check.fill(0xAA);
        IpcSecrets::SetForTests(m_secrets);
        NewObject();
    }
    void TearDown() override {
        m_object->StopCommunication(1);
        m_service.reset();
        m_object.reset();
        IpcSecrets::ResetForTests();
        flinterprocessbase::IpcRouterClockCreator::ResetForTests();
        CoreRuntime::TearDown();
    }

    void NewObject() {
        if (m_object) m_object->StopCommunication(1);
        m_service.reset();
        m_object = std::make_shared<PeerInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        m_object->RouteInitResponses(true);
    }

    ScriptedIpcService::Script DefaultScript() const {
        ScriptedIpcService::Script script;
        script.secrets = m_secrets;
        script.nonce = ScriptedIpcService::Nonce{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        script.major = L"15";
        script.minor = L"8";
        script.build = L"3";
        script.runningMask = 0x3;
        script.processId = ServiceProcessId;
        return script;
    }

    // The in-process start: reset for a new connection, a new client connector stored, the initialisation
    // event reset, the client joined to the service, and the connection reported, which sends our nonce.
    void StartIntra(const ScriptedIpcService::Script& script) {
        m_service = std::make_unique<ScriptedIpcService>(script);
        m_object->ResetForNewConnection();
        m_client = std::make_shared<IntraProcessConnector>(m_object->MakeEventFunction());
        m_object->StoreConnector(m_client);
        m_object->ResetInitialisationEvent();
        m_service->ConnectIntra(m_client);
        m_object->EventFunctionInternal(m_client, ProcessConnector::EventFuncError_None);
    }

    bool WaitForState(uint32_t state) {
        return Time().RunUntil([&] { return m_object->GetState() == state; });
    }
    // Waits until the object took the response of `type` (the service's process id is in its table).
    bool WaitForResponseOf(uint32_t type) {
        return Time().RunUntil([&] { return m_object->GetConnection(type).processId == ServiceProcessId; });
    }
    // The channel in state 3 with the service and, for a mask with bit 4, process type 4.
    void Initialise(uint32_t runningMask = 0x3) {
        auto script = DefaultScript();
        script.runningMask = runningMask;
        StartIntra(script);
        if (runningMask & 4) {
            ASSERT_TRUE(WaitForResponseOf(IInterProcessBase::ServiceProcessType));
            ASSERT_TRUE(m_service->SendInitIpcResponse(4, std::nullopt));
        }
        ASSERT_TRUE(WaitForState(IInterProcessBase::StateInitialised));
    }

    // A Control_IPCAuth as the service answers a nonce: {10: MD5(nonce, answer secret), 9: 00..0F}.
    BCommand ServiceAuth() const {
        BCommand answer(ScriptedIpcService::IpcAuthType, ControlClass);
        const auto digest = ScriptedIpcService::AuthDigest(std::vector<uint8_t>(16, 0x11), m_secrets.answer);
        answer.AddParam(10, digest.data(), digest.size());
        const auto nonce = *DefaultScript().nonce;
        answer.AddParam(9, nonce.data(), nonce.size());
        return answer;
    }

    IpcSecrets::Values m_secrets;
    std::shared_ptr<PeerInterProcess> m_object;
    std::unique_ptr<ScriptedIpcService> m_service;
    std::shared_ptr<IntraProcessConnector> m_client;
};

// ---- Authentication ------------------------------------------------------------------------------------

TEST_F(InterProcessPeerTest, NonceAnswerAndInitIpcReachTheService) {
    auto script = DefaultScript();
    script.initAnswer = ScriptedIpcService::InitAnswer::Silent;
    StartIntra(script);

    const auto init = m_service->WaitForCommand(ScriptedIpcService::InitIpcType);
    ASSERT_NE(nullptr, init);
    const auto auth = m_service->ReceivedOfType(ScriptedIpcService::IpcAuthType);
    ASSERT_EQ(2u, auth.size());
    EXPECT_EQ(std::vector<uint8_t>{9}, PayloadIds(*auth[0]));
    EXPECT_EQ(16u, auth[0]->GetParamLength(9));
    EXPECT_EQ(std::vector<uint8_t>{10}, PayloadIds(*auth[1]));
    // MD5(00..0F, AA x16): the service's nonce with the check secret, as an outside MD5 gives it.
    EXPECT_EQ("6789779b52b423fc77fcdcb0b0af073e", Hex(auth[1]->GetParam(10)));
    EXPECT_EQ((std::vector<Outcome>{Outcome::NonceAnswered, Outcome::Authenticated}), m_service->Outcomes());
    EXPECT_EQ(2, m_client->GetIPCAuthStatus());

    EXPECT_EQ(0x7fcffd, init->GetParamInt32(253).second);
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 9, 10, 11, 13, 17}), PayloadIds(*init));
    EXPECT_EQ(static_cast<uint32_t>(GetProcessId()), init->GetParamUInt32(1).second);
    EXPECT_EQ(static_cast<int32_t>(OwnType), init->GetParamInt32(2).second);
    EXPECT_EQ(L"15", init->GetParamString(9).second);
    EXPECT_EQ(L"8", init->GetParamString(10).second);
    EXPECT_EQ(L"3", init->GetParamString(11).second);
    EXPECT_EQ(IInterProcessBase::StateInitialising, m_object->GetState());
}

TEST_F(InterProcessPeerTest, RefusedAuthenticationOverThePair) {
    struct Case {
        const char* name;
        std::function<void(ScriptedIpcService::Script&)> script;
        // What the test does once the service saw `waitFor` commands of type 45.
        std::function<void()> then;
        std::size_t waitFor;
        std::wstring line;
        bool aborts;
    };
    const auto nothing = [] {};
    const std::vector<Case> cases{
        {"the service answers with the check secret",
         [](ScriptedIpcService::Script& script) { script.answerWithCheckSecret = true; }, nothing, 1,
         L"InterProcessBase::Received_IPCAuth() invalid response", true},
        {"an answer while our nonce is not out",
         [](ScriptedIpcService::Script& script) { script.answerNonce = false; },
         [this] {
             m_client->SetIPCAuthStatus(0);
             ASSERT_TRUE(m_service->Send(ServiceAuth()));
         },
         1, L"InterProcessBase::Received_IPCAuth() invalid state 0", true},
        {"a nonce after authentication",
         [](ScriptedIpcService::Script& script) {
             script.initAnswer = ScriptedIpcService::InitAnswer::Silent;
         },
         [this] { ASSERT_TRUE(m_service->Send(ServiceAuth())); }, 2,
         L"InterProcessBase::ProcessControlCommand Command 45 not handled", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewObject();
        fltest::LogCapture log;
        auto script = DefaultScript();
        c.script(script);
        StartIntra(script);
        ASSERT_NE(nullptr, m_service->WaitForCommand(ScriptedIpcService::IpcAuthType, c.waitFor));

        c.then();

        // The line comes before the abort, whose last step sets the initialisation event to 4.
        ASSERT_TRUE(Time().RunUntil([&] {
            return log.Contains(LogLevelError, c.line) &&
                   (!c.aborts || m_object->WaitForInitialisationEvent(boost::posix_time::seconds(0)) == 4);
        }));
        EXPECT_EQ(c.aborts, m_object->HookRan("EventConnectFailed"));
        EXPECT_EQ(c.aborts, m_object->GetNetworkConnector() == nullptr);
        if (c.aborts) {
            // Our answer never went out.
            EXPECT_EQ(1u, m_service->ReceivedOfType(ScriptedIpcService::IpcAuthType).size());
        } else {
            EXPECT_EQ(IInterProcessBase::StateInitialising, m_object->GetState());
        }
    }
}

// ---- Initialisation ------------------------------------------------------------------------------------

// Queued commands (a feature registration of the configuration hub, a router clock's subscription and
// 1,000 commands) leave in sending order before anything another thread sends while the response is
// handled; then the initialised signal's subscribers send again, event 1, Control_IPC_Connected, ready.
TEST_F(InterProcessPeerTest, TheResponseSendsTheQueueFirstThenRunsTheInitialisedSubscribers) {
    constexpr int Queued = 1000;
    // With the queued ones below the send queue's limit.
    constexpr int ConcurrentLimit = 2500;
    constexpr int ConcurrentAfterState3 = 100;
    std::shared_ptr<SubscribingClock> clock;
    flinterprocessbase::IpcRouterClockCreator::Set([&](auto send, auto) {
        std::weak_ptr<PeerInterProcess> weak = m_object;
        clock = std::make_shared<SubscribingClock>(std::move(send), [weak] {
            const auto object = weak.lock();
            return object ? object->GetState() : 0u;
        });
        return clock;
    });
    auto script = DefaultScript();
    script.initAnswer = ScriptedIpcService::InitAnswer::Silent;
    StartIntra(script);
    ASSERT_NE(nullptr, m_service->WaitForCommand(ScriptedIpcService::InitIpcType));

    const auto adapter = std::make_shared<FeatureAdapter>(m_object->GetConfigurationHub());
    ASSERT_TRUE(adapter->RegisterForFeature());
    ASSERT_NE(nullptr, m_object->SubscribeToRouterClock());
    for (int i = 0; i < Queued; ++i) {
        BCommand command(30, 2);
        command.AddParamUInt32(1, static_cast<uint32_t>(i));
        m_object->SendCommand(command, IInterProcessBase::ServiceProcessType, {}, 0, false);
    }
    Collected<std::shared_ptr<ProcessConnector>> ready;
    auto readyConnection = m_object->ConnectSignal([&](const auto& connector) { ready.Add(connector); });

    std::atomic<int> concurrentSent{0};
    std::thread concurrent([&] {
        int afterState3 = 0;
        for (int i = 0; i < ConcurrentLimit && afterState3 < ConcurrentAfterState3; ++i) {
            const bool initialised = m_object->GetState() == IInterProcessBase::StateInitialised;
            BCommand command(31, 2);
            command.AddParamUInt32(1, static_cast<uint32_t>(i));
            m_object->SendCommand(command, IInterProcessBase::ServiceProcessType, {}, 0, false);
            concurrentSent.store(i + 1);
            if (initialised) ++afterState3;
        }
    });
    // The other thread is under way before the response arrives.
    Time().RunUntil([&] { return concurrentSent.load() >= 10; });
    const bool responded = m_service->SendInitIpcResponse(IInterProcessBase::ServiceProcessType, 0x3);
    concurrent.join();
    ASSERT_TRUE(responded);
    ASSERT_TRUE(m_service->WaitForCommand(ScriptedIpcService::IpcConnectedType));
    ASSERT_TRUE(Time().RunUntil([&] {
        int seen = 0;
        for (const auto& received : m_service->ReceivedCommands()) {
            seen += received.command->GetCommandClass() == 2 && received.command->GetCommandType() == 31;
        }
        return seen == concurrentSent.load();
    }));

    EXPECT_EQ(IInterProcessBase::StateInitialised, m_object->GetState());
    EXPECT_EQ(1, m_object->WaitForInitialisationEvent(boost::posix_time::seconds(0)));
    ASSERT_NE(nullptr, clock);
    EXPECT_EQ(
        (std::vector<uint32_t>{IInterProcessBase::StateInitialising, IInterProcessBase::StateInitialised}),
        clock->Requests());
    EXPECT_TRUE(Time().RunUntil([&] { return ready.Size() == 1; }));
    EXPECT_EQ(std::vector<std::shared_ptr<ProcessConnector>>{m_client}, ready.Values());

    // What the service received after the exchange, the other thread's commands apart.
    std::vector<std::string> ours;
    std::vector<uint32_t> theirs;
    std::size_t lastQueued = 0;
    std::size_t firstConcurrent = 0;
    const auto received = m_service->ReceivedCommands();
    for (std::size_t at = 0; at < received.size(); ++at) {
        const BCommand& command = *received[at].command;
        const uint8_t type = command.GetCommandType();
        if (command.GetCommandClass() == ControlClass) {
            if (type == ScriptedIpcService::IpcAuthType || type == ScriptedIpcService::InitIpcType) continue;
            if (type == ScriptedIpcService::IpcConnectedType) {
                EXPECT_EQ(1, command.GetParamInt32(253).second);
            }
            if (type == flconfiguration::ConfigurationCommand::CommandType) {
                EXPECT_EQ(FeatureAdapter::Feature, command.GetParamUInt32(4).second);
            }
            ours.push_back(std::to_string(type));
        } else if (type == 31) {
            if (theirs.empty()) firstConcurrent = at;
            theirs.push_back(command.GetParamUInt32(1).second);
        } else if (type == 30) {
            ours.push_back("30:" + std::to_string(command.GetParamUInt32(1).second));
            lastQueued = at;
        } else {
            ours.push_back(std::to_string(type));
        }
    }
    std::vector<std::string> expected{"110", "99"};
    for (int i = 0; i < Queued; ++i) expected.push_back("30:" + std::to_string(i));
    expected.insert(expected.end(), {"110", "99", "60"});
    EXPECT_EQ(expected, ours);
    ASSERT_EQ(static_cast<std::size_t>(concurrentSent.load()), theirs.size());
    for (std::size_t i = 0; i < theirs.size(); ++i) ASSERT_EQ(i, theirs[i]) << "sending order";
    EXPECT_GT(firstConcurrent, lastQueued);
}

TEST_F(InterProcessPeerTest, ResponsesThatLeaveTheChannelInitialising) {
    struct Response {
        uint32_t type;
        std::optional<uint32_t> runningMask;
    };
    struct Case {
        const char* name;
        // The service's own response (none: silent).
        std::optional<std::optional<uint32_t>> serviceAnswers;
        // Sent by the test afterwards, one by one.
        std::vector<Response> responses;
        uint32_t finalState;
    };
    const std::vector<Case> cases{
        {"a silent process in the mask",
         std::optional<uint32_t>(0x7),
         {},
         IInterProcessBase::StateInitialising},
        {"no running mask", std::optional<uint32_t>(), {}, IInterProcessBase::StateInitialising},
        {"service then type 4",
         std::optional<uint32_t>(0x7),
         {{4, std::nullopt}},
         IInterProcessBase::StateInitialised},
        {"type 4 then service",
         std::nullopt,
         {{4, std::nullopt}, {1, 0x7}},
         IInterProcessBase::StateInitialised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewObject();
        auto script = DefaultScript();
        if (c.serviceAnswers) {
            script.runningMask = *c.serviceAnswers;
        } else {
            script.initAnswer = ScriptedIpcService::InitAnswer::Silent;
        }
        StartIntra(script);
        if (c.serviceAnswers) {
            ASSERT_TRUE(WaitForResponseOf(IInterProcessBase::ServiceProcessType));
        } else {
            ASSERT_NE(nullptr, m_service->WaitForCommand(ScriptedIpcService::InitIpcType));
        }
        for (const Response& response : c.responses) {
            EXPECT_EQ(IInterProcessBase::StateInitialising, m_object->GetState())
                << "before " << response.type;
            ASSERT_TRUE(m_service->SendInitIpcResponse(response.type, response.runningMask));
            ASSERT_TRUE(WaitForResponseOf(response.type));
        }
        if (c.finalState == IInterProcessBase::StateInitialised) {
            EXPECT_TRUE(WaitForState(c.finalState));
        }
        EXPECT_EQ(c.finalState, m_object->GetState());
    }
}

TEST_F(InterProcessPeerTest, InitIpcFromProcessType4IsAnsweredToIt) {
    Initialise();
    Collected<uint32_t> initialised;
    auto connection =
        m_object->ProcessConnectedSignal().Connect([&](uint32_t type) { initialised.Add(type); });
    BCommand init(ScriptedIpcService::InitIpcType, ControlClass);
    init.AddParamUInt32(1, 77);
    init.AddParamInt32(2, 4);
    init.AddParamBool(3, true);
    init.AddParamBool(13, true);

    ASSERT_TRUE(m_service->Send(init));

    const auto response = m_service->WaitForCommand(ScriptedIpcService::InitIpcResponseType);
    ASSERT_NE(nullptr, response);
    EXPECT_EQ(4, response->GetParamInt32(253).second);
    EXPECT_EQ((std::vector<uint8_t>{1, 4, 5, 6, 8, 9, 10}), PayloadIds(*response));
    EXPECT_EQ(2u, response->GetParamUInt32(6).second);
    EXPECT_EQ(static_cast<int32_t>(OwnType), response->GetParamInt32(1).second);
    EXPECT_EQ(static_cast<uint32_t>(GetProcessId()), response->GetParamUInt32(4).second);
    EXPECT_EQ((flinterprocessbase::ProcessInformation{77, true, true}), m_object->GetConnection(4));
    EXPECT_TRUE(m_object->HookRan("OnProcessType4Initialised"));
    EXPECT_TRUE(Time().RunUntil([&] { return initialised.Size() == 1; }));
    EXPECT_EQ(std::vector<uint32_t>{4}, initialised.Values());
}

// ---- Disconnect, terminate, close ----------------------------------------------------------------------

TEST_F(InterProcessPeerTest, AReceivedDisconnectFailsOnlyTheLeavingTypesCallbacks) {
    Initialise(0x7);
    fltest::LogCapture log;
    // Shared: a callback still waiting is failed by the stop, also when the test ended early.
    auto results = std::make_shared<Collected<std::string>>();
    for (uint32_t mask : {1u, 4u}) {
        BCommand command(5, 2);
        m_object->SendCommand(
            command, mask,
            [results, mask](const BCommand&, uint8_t result) {
                results->Add(std::to_string(mask) + ":" + std::to_string(result));
            },
            60, false);
    }

    ASSERT_TRUE(m_service->SendDisconnectIpc(2, IInterProcessBase::ServiceProcessType));

    // The process table is updated after the callbacks failed; the log has a thread of its own.
    ASSERT_TRUE(Time().RunUntil([&] {
        return results->Size() == 1 && m_object->GetConnection(1).processId == 0 &&
               log.Contains(LogLevelInfo, L"Received Control_DisconnectIPC processtype=1");
    }));
    EXPECT_EQ(std::vector<std::string>{"1:2"}, results->Values());
    EXPECT_EQ(0u, m_object->GetInitialisedProcessMask() & 1u);
    EXPECT_EQ(4u, m_object->GetInitialisedProcessMask() & 4u);
    EXPECT_EQ(0, m_object->GetConnection(1).processId);
    EXPECT_EQ(ServiceProcessId, m_object->GetConnection(4).processId);
    // The one to type 4 was still waiting: the stop fails it.
    m_object->StopCommunication(1);
    EXPECT_EQ((std::vector<std::string>{"1:2", "4:2"}), results->Values());
}

TEST_F(InterProcessPeerTest, TheSentDisconnectNamesReasonsBelowThirteenAndKeepsTheFirst) {
    struct Case {
        uint32_t reason;
        std::wstring name;
    };
    for (const Case& c : std::vector<Case>{{8, L"IncompatibleVersion"}, {13, L""}}) {
        SCOPED_TRACE(c.reason);
        NewObject();
        Initialise();

        m_object->StopCommunication(c.reason);
        m_object->StopCommunication(1);

        const auto second = m_service->WaitForCommand(ScriptedIpcService::DisconnectIpcType, 2);
        ASSERT_NE(nullptr, second);
        const auto first = m_service->ReceivedOfType(ScriptedIpcService::DisconnectIpcType)[0];
        EXPECT_EQ(1, first->GetParamInt32(253).second);
        EXPECT_EQ(c.reason, first->GetParamUInt32(1).second);
        EXPECT_EQ(static_cast<int32_t>(OwnType), first->GetParamInt32(2).second);
        EXPECT_EQ(!c.name.empty(), first->HasParam(7));
        if (!c.name.empty()) {
            EXPECT_EQ(c.name, first->GetParamString(7).second);
        }
        EXPECT_EQ(c.reason, second->GetParamUInt32(1).second);
        EXPECT_EQ(c.reason, m_object->GetDisconnectReason());
    }
}

TEST_F(InterProcessPeerTest, TheServicesTerminateRecordsTerminatedByNetworkUnlessAReasonIsKept) {
    struct Case {
        std::optional<uint32_t> stoppedWith;
        uint32_t recorded;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, 4}, {std::optional<uint32_t>(2), 2}}) {
        SCOPED_TRACE(c.recorded);
        NewObject();
        Initialise();
        if (c.stoppedWith) m_object->StopCommunication(*c.stoppedWith);

        ASSERT_TRUE(m_service->SendTerminateProcess());

        ASSERT_TRUE(Time().RunUntil([&] { return m_object->HookRan("TerminateProcess"); }));
        EXPECT_EQ(c.recorded, m_object->GetDisconnectReason());
    }
}

// The road of a stop: our disconnect reaches the service, the service closes, and the close (with a
// reason recorded) drops the connector and reports the loss instead of reconnecting.
TEST_F(InterProcessPeerTest, TheServiceClosingAfterAStopDropsTheConnectorAndReportsTheLoss) {
    Initialise();
    std::atomic<int> lost{0};
    auto lostConnection = m_object->ConnectionLostSignal().Connect([&] { ++lost; });
    fltest::LogCapture log;

    m_object->StopCommunication(3);
    ASSERT_NE(nullptr, m_service->WaitForCommand(ScriptedIpcService::DisconnectIpcType));
    m_service->Stop();

    // The log has a thread of its own.
    ASSERT_TRUE(Time().RunUntil([&] {
        return lost.load() > 0 &&
               log.Contains(LogLevelInfo,
                            L"InterProcessBase::EventFunctionInternal(): IPC-Connection Closed");
    }));
    EXPECT_EQ(1, lost.load());
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    EXPECT_EQ(IInterProcessBase::StateIdle, m_object->GetState());
    Time().Advance(std::chrono::seconds(1));
    EXPECT_FALSE(m_object->IsRetrying());
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
}

// ---- Two processes -------------------------------------------------------------------------------------

// The object in this process and fl-scripted-ipc-service in its own, on one temporary IPC directory and
// one secrets file, over the local socket.
class InterProcessTwoProcessTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flplatform::IpcEndpoint::SetDirectoryForTests(m_ipcDirectory.Path());
        m_secretsFile = m_ipcDirectory.Path() + "/support/IpcSecrets";
        IpcSecrets::SetPathForTests(m_secretsFile);
    }
    void TearDown() override {
        if (m_object) m_object->StopCommunication(1);
        if (m_connect.valid()) m_connect.wait();
        m_object.reset();
        m_service.reset();
        IpcSecrets::ResetForTests();
        flinterprocessbase::IpcRouterClockCreator::ResetForTests();
        flplatform::IpcEndpoint::SetDirectoryForTests("");
        CoreRuntime::TearDown();
    }

    fltest::TemporaryDirectory m_ipcDirectory;
    std::string m_secretsFile;
    std::unique_ptr<fltest::PeerProgram> m_service;
    std::shared_ptr<PeerInterProcess> m_object;
    std::future<bool> m_connect;
};

TEST_F(InterProcessTwoProcessTest, TheObjectReachesState3AndACommandGetsItsAnswer) {
    // The service creates the secrets file; the object reads the same one.
    m_service = std::make_unique<fltest::PeerProgram>(
        FL_SCRIPTED_IPC_SERVICE,
        std::vector<std::string>{m_ipcDirectory.Path(), "7000", m_secretsFile, "--answer-commands"});
    ASSERT_TRUE(Time().RunUntil([&] { return m_service->HasLine("ready") || !m_service->Running(); }));
    ASSERT_TRUE(m_service->HasLine("ready"));
    m_object = std::make_shared<PeerInterProcess>(OwnType, flversion::GetProgramBuildVersion());
    m_object->RouteInitResponses(true);
    flinterprocessbase::IpcSettings settings;
    settings.port = 6039;

    // Connect blocks until the exchange ends; port 7000 by the override.
    m_connect =
        std::async(std::launch::async, [&] { return m_object->Connect(0x1B580001, true, true, settings); });
    ASSERT_TRUE(Time().RunUntil(
        [&] { return m_connect.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_TRUE(m_connect.get());
    EXPECT_EQ(IInterProcessBase::StateInitialised, m_object->GetState());
    m_object->FlushQueuedCommands(true);

    auto results = std::make_shared<Collected<uint8_t>>();
    BCommand command(5, 2);
    const uint32_t id = m_object->SendCommand(
        command, IInterProcessBase::ServiceProcessType,
        [results](const BCommand& answer, uint8_t result) {
            results->Add(result);
            EXPECT_EQ(5, answer.GetCommandType());
        },
        60, false);
    ASSERT_NE(0u, id);

    ASSERT_TRUE(Time().RunUntil([&] { return results->Size() == 1; }));
    EXPECT_EQ(std::vector<uint8_t>{IInterProcessBase::ResultAnswerReceived}, results->Values());
    // The program prints after it sent, and its output is read on another thread.
    EXPECT_TRUE(Time().RunUntil(
        [&] { return m_service->HasLine("authenticated") && m_service->HasLine("answered 2.5"); }));
}

}  // namespace
