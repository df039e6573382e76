#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/RoutingBlock.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/IIpcCommandHandler.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Object/FakeProcessConnector.h"
#include "Core/InterProcess/Object/IpcRouterClockCreator.h"
#include "Core/InterProcess/Object/TestInterProcess.h"
#include "Core/Management/ControlCenter/ControlCenterIPCImplementation.h"
#include "Core/Management/ControlCenter/ControlCenterImplementationInterface.h"
#include "Core/Settings/Configuration/InterProcessConfigurationHub.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::IInterProcessBase;
using flinterprocessbase::PrioritizedHandler;
using flprocessconnector::ProcessConnector;
using fltest::FakeProcessConnector;
using fltest::TestInterProcess;

constexpr uint32_t OwnType = IInterProcessBase::UserInterfaceProcessType;
constexpr uint32_t ServiceType = IInterProcessBase::ServiceProcessType;

// What the handlers saw, in order, with the strand they ran on; tests wait for a number of entries.
class Seen {
public:
    void Add(std::string entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
        m_changed.notify_all();
    }
    // The entries once there are at least `count` (what there is after twenty seconds otherwise, the limit
    // of the simulated clock's RunUntil: a loaded machine may take seconds to run the strands).
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_entries.size() >= count; });
        return m_entries;
    }
    std::vector<std::string> Entries() {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_entries;
};

// Records "<type>@<strand>" for every command it is offered.
class RecordingHandler : public flinterprocessbase::IIpcCommandHandler {
public:
    RecordingHandler(Seen& seen, TestInterProcess& object) : m_seen(seen), m_object(object) {}
    bool HandleIpcCommand(std::shared_ptr<BCommand> command) override {
        std::string where = "caller";
        if (m_object.SharedStrand()->RunningInThisThread()) where = "shared";
        if (m_object.DedicatedStrand().RunningInThisThread()) where = "dedicated";
        m_seen.Add(std::to_string(command->GetCommandType()) + "@" + where);
        return true;
    }

private:
    Seen& m_seen;
    TestInterProcess& m_object;
};

class InterProcessBaseTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        // The I/O service may give two strands one implementation (picked by hashing); each then reports
        // running in the other's handlers and they run one after the other. The tests that tell the shared
        // and the dedicated strand apart need distinct ones.
        for (int attempt = 0; attempt < 16; ++attempt) {
            m_object =
                std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
            if (!ShareAnImplementation(*m_object->SharedStrand(), m_object->DedicatedStrand())) break;
        }
    }

    static bool ShareAnImplementation(flasyncwrapper::IStrand& first, const flasyncwrapper::IStrand& second) {
        std::promise<bool> shared;
        first.Post([&] { shared.set_value(second.RunningInThisThread()); });
        return shared.get_future().get();
    }

    // A connector whose strand shares no implementation with the object's strands, so holding it holds
    // only that connector.
    std::shared_ptr<FakeProcessConnector> ConnectOnAStrandOfItsOwn(uint32_t state) {
        std::shared_ptr<FakeProcessConnector> connector;
        for (int attempt = 0; attempt < 16; ++attempt) {
            connector = Connect(state);
            if (!ShareAnImplementation(*connector->Strand(), *m_object->SharedStrand()) &&
                !ShareAnImplementation(*connector->Strand(), m_object->DedicatedStrand())) {
                break;
            }
        }
        return connector;
    }
    void TearDown() override {
        m_object->StopCommunication(1);
        m_object.reset();
        m_handlers.clear();
        flinterprocessbase::IpcRouterClockCreator::ResetForTests();
        CoreRuntime::TearDown();
    }

    // A connector of the kind and authentication status, stored, with the object in `state`.
    std::shared_ptr<FakeProcessConnector> Connect(
        uint32_t state, int authStatus = 2,
        ProcessConnector::ProcessConnectorType type = ProcessConnector::ProcessConnectorType_Tcp) {
        auto connector = std::make_shared<FakeProcessConnector>(type, authStatus);
        m_object->StoreConnector(connector);
        m_object->SetState(state);
        return connector;
    }

    void Register(uint8_t commandClass, std::set<uint8_t> types) {
        auto handler = std::make_shared<RecordingHandler>(m_seen, *m_object);
        m_handlers.push_back(handler);
        PrioritizedHandler entry;
        entry.priority = 1;
        entry.handler = handler;
        m_object->RegisterHandler(commandClass, types, entry);
    }

    // Lets the object take the connector's waiting commands, as a connector event does.
    void Deliver(const std::shared_ptr<FakeProcessConnector>& connector) {
        m_object->EventFunctionInternal(connector, ProcessConnector::EventFuncError_None);
    }

    // Waits until the flush, which runs on the connector's strand, has posted the held-back commands to the
    // object's strands and turned direct processing on.
    void WaitForFlush(const std::shared_ptr<FakeProcessConnector>& connector) {
        std::promise<void> done;
        connector->Strand()->Post([&done] { done.set_value(); });
        done.get_future().wait();
    }

    // Waits until everything posted to the object's strands so far has run.
    void Drain() {
        for (auto* strand : {static_cast<flasyncwrapper::IStrand*>(m_object->SharedStrand().get()),
                             static_cast<flasyncwrapper::IStrand*>(&m_object->DedicatedStrand())}) {
            std::promise<void> done;
            strand->Post([&done] { done.set_value(); });
            done.get_future().wait();
        }
    }

    std::shared_ptr<TestInterProcess> m_object;
    Seen m_seen;
    std::vector<std::shared_ptr<RecordingHandler>> m_handlers;
};

BCommand Command(uint8_t commandClass, uint8_t type) { return BCommand(type, commandClass); }

// ---- Sending -------------------------------------------------------------------------------------------

TEST_F(InterProcessBaseTest, SendCommandNumbersAndAddressesTheCommand) {
    auto connector = Connect(IInterProcessBase::StateInitialised);
    BCommand command = Command(2, 5);
    command.SetTarget(77);

    const uint32_t id = m_object->SendCommand(command, ServiceType | 4, {}, 0, false);

    ASSERT_NE(0u, id);
    const auto sent = connector->Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(id, sent[0].GetParamUInt32(255).second);
    EXPECT_EQ(static_cast<int32_t>(OwnType), sent[0].GetParamInt32(243).second);
    EXPECT_EQ(static_cast<int32_t>(ServiceType | 4), sent[0].GetParamInt32(253).second);
    ASSERT_TRUE(sent[0].HasParam(247));
    BCommand unpacked = sent[0];
    flhelper::UnpackRoutingInfo(unpacked);
    EXPECT_EQ(77u, unpacked.GetTarget());

    // An id the caller set is kept.
    BCommand numbered = Command(2, 5);
    numbered.AddParamUInt32(255, 4242);
    EXPECT_EQ(4242u, m_object->SendCommand(numbered, ServiceType, {}, 0, false));
}

TEST_F(InterProcessBaseTest, ACommandForTheOwnTypeOnlyIsProcessedOnTheCallingThreadAndNeverSent) {
    auto connector = Connect(IInterProcessBase::StateInitialised);
    Register(3, {9});
    std::vector<uint8_t> results;
    BCommand command = Command(3, 9);

    // Class 3 is matched by its own id: the callback is found, so it was registered before processing.
    const uint32_t id = m_object->SendCommand(
        command, OwnType, [&](const BCommand&, uint8_t result) { results.push_back(result); }, 0, false);

    EXPECT_NE(0u, id);
    EXPECT_EQ(std::vector<uint8_t>{IInterProcessBase::ResultAnswerReceived}, results);
    EXPECT_TRUE(connector->Sent().empty());

    // Without a waiting callback it reaches the handler, in this thread.
    BCommand plain = Command(3, 9);
    m_object->SendCommand(plain, OwnType, {}, 0, false);
    EXPECT_EQ(std::vector<std::string>{"9@caller"}, m_seen.Entries());
    EXPECT_TRUE(connector->Sent().empty());
}

TEST_F(InterProcessBaseTest, AnOwnCommandDuringAuthenticationKeepsTheConnection) {
    auto connector = Connect(IInterProcessBase::StateInitialising, 1);
    Register(2, {5});
    BCommand command = Command(2, 5);

    m_object->SendCommand(command, OwnType, {}, 0, false);

    EXPECT_EQ(std::vector<std::string>{"5@caller"}, m_seen.Entries());
    EXPECT_EQ(connector, m_object->GetNetworkConnector());
    EXPECT_TRUE(connector->CloseEvents().empty());
}

TEST_F(InterProcessBaseTest, WhatPassesBeforeTheChannelIsInitialised) {
    struct Case {
        uint32_t state;
        uint8_t commandClass;
        uint8_t type;
        bool sent;
    };
    const std::vector<Case> cases = {
        {0, 1, 1, false}, {0, 2, 5, false}, {1, 1, 1, false},  {1, 1, 97, false}, {1, 2, 5, false},
        {2, 1, 1, true},  {2, 1, 97, true}, {2, 1, 108, true}, {2, 1, 2, false},  {2, 1, 45, false},
        {2, 2, 1, false}, {3, 2, 5, true},  {3, 1, 22, true},  {3, 4, 41, true},
    };
    for (const Case& c : cases) {
        auto connector = Connect(c.state);
        BCommand command = Command(c.commandClass, c.type);
        EXPECT_NE(0u, m_object->SendCommand(command, ServiceType, {}, 0, false));
        EXPECT_EQ(c.sent ? 1u : 0u, connector->Sent().size())
            << "state " << c.state << " CC=" << int(c.commandClass) << " CT=" << int(c.type);
    }
}

TEST_F(InterProcessBaseTest, OnlyToInitialisedWithoutAnInitialisedProcessFailsBeforeReturning) {
    auto connector = Connect(IInterProcessBase::StateInitialised);
    std::vector<uint8_t> results;
    BCommand command = Command(2, 5);

    EXPECT_EQ(0u, m_object->SendCommand(
                      command, ServiceType,
                      [&](const BCommand&, uint8_t result) { results.push_back(result); }, 0, true));

    EXPECT_EQ(std::vector<uint8_t>{IInterProcessBase::ResultFailed}, results);
    EXPECT_TRUE(connector->Sent().empty());
}

TEST_F(InterProcessBaseTest, AFullSendQueueDropsTheOldestAndFailsItsCallbackOutsideTheLock) {
    fltest::LogCapture log;
    std::vector<uint8_t> results;
    uint32_t resentId = 0;
    BCommand first = Command(2, 7);
    m_object->SendCommand(
        first, ServiceType,
        [&](const BCommand&, uint8_t result) {
            results.push_back(result);
            // Sending again from the callback must not wait for the queue's own lock.
            BCommand again = Command(2, 8);
            resentId = m_object->SendCommand(again, ServiceType, {}, 0, false);
        },
        0, false);
    for (std::size_t i = 1; i < TestInterProcess::MaximumQueuedSends; ++i) {
        BCommand command = Command(2, 9);
        m_object->SendCommand(command, ServiceType, {}, 0, false);
    }
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(0u, log.Count(L"send queue full"));

    BCommand overflow = Command(2, 10);
    m_object->SendCommand(overflow, ServiceType, {}, 0, false);

    EXPECT_EQ(std::vector<uint8_t>{IInterProcessBase::ResultFailed}, results);
    EXPECT_NE(0u, resentId);
    EXPECT_TRUE(log.Contains(
        LogLevelError,
        L"InterProcessBase::SendCommand: send queue full, dropping the oldest command CC=2 CT=7"));
    // The resend was the next over the limit and dropped the next oldest.
    EXPECT_TRUE(log.Contains(
        LogLevelError,
        L"InterProcessBase::SendCommand: send queue full, dropping the oldest command CC=2 CT=9"));
}

// ---- Receiving -----------------------------------------------------------------------------------------

TEST_F(InterProcessBaseTest, ReceivedCommandsWaitForTheFlushExceptTheChannelsOwn) {
    fltest::LogCapture log;
    auto connector = Connect(IInterProcessBase::StateInitialised);
    Register(2, {5, 6});
    Register(4, {40, 41});
    connector->Queue(Command(2, 5));
    connector->Queue(Command(4, 41));
    connector->Queue(Command(1, 22));
    connector->Queue(Command(1, 53));

    Deliver(connector);
    Drain();
    EXPECT_TRUE(m_seen.Entries().empty());
    // Control types that pass at once are processed without the flush.
    EXPECT_TRUE(m_object->HookRan("ProcessControlCommand:22"));
    EXPECT_FALSE(m_object->HookRan("ProcessControlCommand:53"));
    EXPECT_TRUE(m_seen.Entries().empty());

    m_object->FlushQueuedCommands(true);
    WaitForFlush(connector);
    auto seen = m_seen.WaitFor(2);
    Drain();
    EXPECT_TRUE(log.Contains(LogLevelVerbose, L"InterProcessBase: Processing 3 commands"));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<std::string>{"41@dedicated", "5@shared"}), seen);
    EXPECT_TRUE(m_object->HookRan("ProcessControlCommand:53"));

    // From now on commands are processed as they arrive, media commands on the dedicated strand.
    connector->Queue(Command(4, 40));
    connector->Queue(Command(4, 41));
    Deliver(connector);
    Drain();
    const auto later = m_seen.WaitFor(4);
    EXPECT_EQ(4u, later.size());
    EXPECT_NE(std::find(later.begin(), later.end(), "40@shared"), later.end());
    EXPECT_EQ(2, std::count(later.begin(), later.end(), "41@dedicated"));
}

TEST_F(InterProcessBaseTest, TheFlushRunsOnTheCurrentConnectorsStrand) {
    auto old = Connect(IInterProcessBase::StateInitialised);
    auto current = ConnectOnAStrandOfItsOwn(IInterProcessBase::StateInitialised);
    Register(2, {5});
    current->Queue(Command(2, 5));
    Deliver(current);

    // Held on the current connector's strand, the flush cannot run; the old strand does not matter.
    std::promise<void> release;
    std::promise<void> holding;
    current->Strand()->Post([&] {
        holding.set_value();
        release.get_future().wait();
    });
    holding.get_future().wait();
    m_object->FlushQueuedCommands(true);
    Drain();
    EXPECT_TRUE(m_seen.Entries().empty());
    release.set_value();
    EXPECT_EQ(std::vector<std::string>{"5@shared"}, m_seen.WaitFor(1));
}

TEST_F(InterProcessBaseTest, APauseDuringAReadLetsTheCommandInHandThroughAndHoldsTheNext) {
    auto connector = Connect(IInterProcessBase::StateInitialised);
    Register(2, {5, 6});
    m_object->FlushQueuedCommands(true);
    WaitForFlush(connector);
    connector->Queue(Command(2, 5));
    connector->Queue(Command(2, 6));
    connector->HoldNext();

    std::thread reader([&] { Deliver(connector); });
    connector->WaitUntilHeld();
    m_object->FlushQueuedCommands(false);
    connector->Release();
    reader.join();
    Drain();

    EXPECT_EQ(std::vector<std::string>{"5@shared"}, m_seen.Entries());
    EXPECT_EQ(0u, connector->Waiting());
    m_object->FlushQueuedCommands(true);
    EXPECT_EQ((std::vector<std::string>{"5@shared", "6@shared"}), m_seen.WaitFor(2));
}

TEST_F(InterProcessBaseTest, ConnectorReadyEventsByState) {
    struct Case {
        uint32_t state;
        bool startsAuthentication;
        bool reads;
    };
    for (const Case& c :
         std::vector<Case>{{0, false, false}, {1, true, false}, {2, false, true}, {3, false, true}}) {
        auto connector = Connect(c.state);
        connector->Queue(Command(1, 53));
        Deliver(connector);
        Drain();
        const auto sent = connector->Sent();
        EXPECT_EQ(c.startsAuthentication, std::any_of(sent.begin(), sent.end(),
                                                      [](const BCommand& command) {
                                                          return command.GetCommandClass() == 1 &&
                                                                 command.GetCommandType() == 45;
                                                      }))
            << "state " << c.state;
        EXPECT_EQ(c.reads ? 0u : 1u, connector->Waiting()) << "state " << c.state;
    }
}

TEST_F(InterProcessBaseTest, AnUnauthenticatedCommandOtherThanTheAuthenticationAbortsTheChannel) {
    fltest::LogCapture log;
    auto connector = Connect(IInterProcessBase::StateInitialising, 1);
    Register(2, {5});

    m_object->ProcessCommand(std::make_shared<BCommand>(Command(2, 5)));

    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"InterProcessBase::ProcessCommand expected Control_IPCAuth, "
                             L"received CC=2 CT=5, state=1"));
    EXPECT_TRUE(m_seen.Entries().empty());
    EXPECT_EQ(std::vector<ProcessConnector::EventFuncError>{ProcessConnector::EventFuncError_None},
              connector->CloseEvents());
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    EXPECT_TRUE(m_object->HookRan("EventConnectFailed"));
}

TEST_F(InterProcessBaseTest, DroppingAndAbortingTheConnector) {
    auto connector = Connect(IInterProcessBase::StateInitialising);
    m_object->AbortInitializingIPC();
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    EXPECT_EQ(std::vector<ProcessConnector::EventFuncError>{ProcessConnector::EventFuncError_None},
              connector->CloseEvents());
    // The state is left to the subclass.
    EXPECT_EQ(IInterProcessBase::StateInitialising, m_object->GetState());
    EXPECT_TRUE(m_object->HookRan("EventConnectFailed"));
    EXPECT_EQ(4, m_object->WaitForInitialisationEvent(boost::posix_time::seconds(0)));

    // Without a connector slot 31 runs all the same.
    const std::size_t before = m_object->Hooks().size();
    m_object->AbortInitializingIPC();
    EXPECT_EQ(before + 1, m_object->Hooks().size());
}

// ---- Answers -------------------------------------------------------------------------------------------

TEST_F(InterProcessBaseTest, AnswersGoToTheirCallbacks) {
    struct Case {
        const char* name;
        uint8_t commandClass;
        bool byAnswerId;  // parameter 250, else 255
        bool alsoDispatch;
        bool waiting;  // a callback waits for the id
        bool callbackGetsIt;
        bool dispatched;
    };
    const std::vector<Case> cases = {
        {"answer to a waiting callback", 2, true, false, true, true, false},
        {"answer with 240 set", 2, true, true, true, true, true},
        {"class 3 matched by 255", 3, false, false, true, true, false},
        {"class 2 is not matched by 255", 2, false, false, true, false, true},
        {"nobody waits", 2, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connect(IInterProcessBase::StateInitialised);
        Register(c.commandClass, {31});
        // Outlives the iteration: a callback nobody answered fails when the object stops.
        auto results = std::make_shared<std::vector<uint8_t>>();
        BCommand request = Command(c.commandClass, 30);
        uint32_t id = m_object->SendCommand(
            request, ServiceType, [results](const BCommand&, uint8_t result) { results->push_back(result); },
            0, false);
        if (!c.waiting) id += 1000;
        const std::size_t before = m_seen.Entries().size();

        auto answer = std::make_shared<BCommand>(Command(c.commandClass, 31));
        answer->AddParamUInt32(c.byAnswerId ? 250 : 255, id);
        if (c.alsoDispatch) answer->AddParamBool(240, true);
        m_object->ProcessCommand(answer);

        EXPECT_EQ(c.callbackGetsIt ? std::vector<uint8_t>{IInterProcessBase::ResultAnswerReceived}
                                   : std::vector<uint8_t>{},
                  *results);
        EXPECT_EQ(c.dispatched ? before + 1 : before, m_seen.Entries().size());
        m_handlers.clear();
    }
}

TEST_F(InterProcessBaseTest, AMalformedRoutingBlockDropsTheCommandAndKeepsTheConnection) {
    fltest::LogCapture log;
    auto connector = Connect(IInterProcessBase::StateInitialised);
    Register(2, {5});
    auto command = std::make_shared<BCommand>(Command(2, 5));
    const uint8_t broken[] = {5, 0xff, 0xff, 0xff, 0x7f};
    command->AddParam(247, broken, sizeof broken);

    m_object->ProcessCommand(command);

    EXPECT_TRUE(
        log.Contains(LogLevelError, L"InterProcessBase::ProcessCommand: malformed routing block CC=2 CT=5"));
    EXPECT_TRUE(m_seen.Entries().empty());
    EXPECT_EQ(connector, m_object->GetNetworkConnector());
    EXPECT_TRUE(connector->CloseEvents().empty());
}

// ---- Control commands ----------------------------------------------------------------------------------

TEST_F(InterProcessBaseTest, ControlCommandsByType) {
    struct Case {
        uint8_t type;
        int level;
        std::wstring line;  // empty: nothing is logged by the object
    };
    const std::vector<Case> cases = {
        {53, 0, L""},
        {107, LogLevelWarning, L"InterProcessBase::Receive_RouterTime() No clock."},
        {2, LogLevelError,
         L"InterProcessBase::ProcessControlCommand(): InitIPC_Response must be handled by child classes"},
        {99, LogLevelError, L"InterProcessBase::ProcessControlCommand Command 99 not handled"},
    };
    Connect(IInterProcessBase::StateInitialised);
    for (const Case& c : cases) {
        fltest::LogCapture log;
        m_object->ProcessCommand(std::make_shared<BCommand>(Command(1, c.type)));
        if (c.line.empty()) {
            EXPECT_EQ(0u, log.Count(L"InterProcessBase::")) << int(c.type);
        } else {
            EXPECT_TRUE(log.Contains(c.level, c.line)) << int(c.type);
        }
    }

    // Class 99 has no handling and is dropped without a line.
    fltest::LogCapture log;
    const std::size_t hooks = m_object->Hooks().size();
    m_object->ProcessCommand(std::make_shared<BCommand>(Command(99, 1)));
    EXPECT_EQ(0u, log.Count(L"InterProcessBase"));
    EXPECT_EQ(hooks, m_object->Hooks().size());
}

TEST_F(InterProcessBaseTest, ControlCenterMessagesReachTheControlCenter) {
    fltest::LogCapture log;
    Connect(IInterProcessBase::StateInitialised);
    // A forwarded packet nobody subscribed to whose sender wants an acknowledgement: the control center
    // answers "not handled".
    flclientbase::DeviceManagement::ControlCenterImplementationInterface::CallbackData data;
    data.command = std::make_shared<BCommand>(3, 20);
    auto message = std::make_shared<BCommand>(Command(1, 71));
    message->AddParamUInt32(1, 6);
    message->AddParamByteArray(2, data.Serialize());
    message->AddParamUInt32(3, 17);
    message->AddParamUuid(4, boost::uuids::uuid{});

    m_object->ProcessCommand(message);

    EXPECT_TRUE(log.Contains(L"ControlCenterIPCImplementation::HandlePacketAck(): Not handled"));
}

TEST_F(InterProcessBaseTest, TheConfigurationHubIsMadeOnceAndSendsToTheService) {
    auto connector = Connect(IInterProcessBase::StateInitialised);
    auto configuration = std::make_shared<BCommand>(Command(1, 110));

    m_object->ProcessCommand(configuration);
    const auto hub = m_object->GetConfigurationHub();
    ASSERT_NE(nullptr, hub);
    m_object->ProcessCommand(std::make_shared<BCommand>(Command(1, 110)));
    EXPECT_EQ(hub, m_object->GetConfigurationHub());

    hub->ClearDecisionDataValue({7});
    const auto sent = connector->Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(static_cast<int32_t>(ServiceType), sent.back().GetParamInt32(253).second);
}

// A router clock that records what the object does with it.
class RecordingClock : public flinterprocessbase::IIpcRouterClock {
public:
    explicit RecordingClock(Seen& seen) : m_seen(seen) {}
    void RequestSubscription() override { m_seen.Add("subscribe"); }
    void ReceviedRouterTime(const BCommand& command) override {
        m_seen.Add("time " + std::to_string(command.GetCommandType()));
    }
    boost::posix_time::ptime GetTime() override { return {}; }
    void Resync() override {}

private:
    Seen& m_seen;
};

TEST_F(InterProcessBaseTest, RouterClocksComeFromTheInstalledCreator) {
    Connect(IInterProcessBase::StateInitialised);
    EXPECT_EQ(nullptr, m_object->SubscribeToRouterClock());

    Seen clockSeen;
    bool initialised = false;
    flinterprocessbase::IpcRouterClockCreator::Set([&](auto, auto available) {
        initialised = available();
        return std::make_shared<RecordingClock>(clockSeen);
    });
    const auto clock = m_object->SubscribeToRouterClock();
    ASSERT_NE(nullptr, clock);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(clock, m_object->SubscribeToRouterClock());
    m_object->ProcessCommand(std::make_shared<BCommand>(Command(1, 107)));
    EXPECT_EQ((std::vector<std::string>{"subscribe", "time 107"}), clockSeen.Entries());
}

}  // namespace
