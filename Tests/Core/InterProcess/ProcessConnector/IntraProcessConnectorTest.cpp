#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Core/Helper/AsyncWrapper/IStrand.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"
#include "Support/CoreRuntime.h"

namespace {

using flprocessconnector::IntraProcessConnector;
using flprocessconnector::IntraProcessConnectorServer;
using flprocessconnector::IProcessConnector;
using flprocessconnector::ProcessConnector;

// A generous bound for work on the I/O workers; reached only when something is broken.
constexpr std::chrono::seconds kWaitLimit{20};

// What one side's event function saw. On EventFuncError_None it drains the queue as an owner does, noting
// the command types and whether it ran on the I/O worker that holds the connector's GetStrand().
class EventRecorder {
public:
    struct Event {
        IProcessConnector::EventFuncError error;
        bool onConnectorStrand;
        bool onTestThread;
    };

    ProcessConnector::EventFunction Function() {
        return [this](std::weak_ptr<ProcessConnector> weak, IProcessConnector::EventFuncError error) {
            const std::shared_ptr<ProcessConnector> connector = weak.lock();
            std::vector<uint8_t> types;
            bool onStrand = false;
            if (connector) {
                onStrand = connector->GetStrand()->RunningInThisThread();
                if (error == IProcessConnector::EventFuncError_None) {
                    while (const auto command = connector->GetNextCommand()) {
                        types.push_back(command->GetCommandType());
                        std::lock_guard lock(m_mutex);
                        m_received.push_back(command);
                    }
                }
            }
            std::lock_guard lock(m_mutex);
            m_events.push_back({error, onStrand, std::this_thread::get_id() == m_testThread});
            m_types.insert(m_types.end(), types.begin(), types.end());
            m_changed.notify_all();
        };
    }

    // Waits until `count` events were seen; false when the limit passed first.
    bool WaitForEvents(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kWaitLimit, [&] { return m_events.size() >= count; });
    }

    std::vector<Event> Events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    size_t Count(IProcessConnector::EventFuncError error) const {
        size_t count = 0;
        for (const Event& event : Events()) count += event.error == error ? 1 : 0;
        return count;
    }
    std::vector<uint8_t> Types() const {
        std::lock_guard lock(m_mutex);
        return m_types;
    }
    std::vector<std::shared_ptr<flhelper::BCommand>> Received() const {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    const std::thread::id m_testThread = std::this_thread::get_id();
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
    std::vector<uint8_t> m_types;
    std::vector<std::shared_ptr<flhelper::BCommand>> m_received;
};

flhelper::BCommand Command(uint8_t type) {
    flhelper::BCommand command(type);
    command.AddParamUInt32(1, type * 1000u);
    return command;
}

class IntraProcessConnectorTest : public fltest::CoreRuntime {
protected:
    // Waits until everything posted to the strand before now has run.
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
        ASSERT_TRUE(done.wait_for(lock, kWaitLimit, [&] { return ran; })) << "the strand never ran the fence";
    }

    // The client (user-interface side) and the server-side connector joined by `server`.
    void Join() {
        m_client = std::make_shared<IntraProcessConnector>(m_clientEvents.Function());
        m_serverSide = m_server.Connect(m_client);
        ASSERT_NE(m_serverSide, nullptr);
    }

    // Lets every event posted so far on either side run. Each side's own strand carries the events it
    // raises for its peer and its own closed events.
    void Settle() {
        Fence(m_client->GetStrand());
        Fence(m_serverSide->GetStrand());
    }

    void TearDown() override {
        m_server.StopAll();
        m_client.reset();
        m_serverSide.reset();
        CoreRuntime::TearDown();
    }

    EventRecorder m_clientEvents;
    EventRecorder m_serverEvents;
    IntraProcessConnectorServer m_server{m_serverEvents.Function()};
    std::shared_ptr<IntraProcessConnector> m_client;
    std::shared_ptr<IntraProcessConnector> m_serverSide;
};

TEST_F(IntraProcessConnectorTest, ANeverJoinedConnectorSendsNothing) {
    EventRecorder events;
    auto lonely = std::make_shared<IntraProcessConnector>(events.Function());
    EXPECT_FALSE(lonely->SendCommand(Command(9)));
    EXPECT_EQ(lonely->GetNextCommand(), nullptr);
    EXPECT_EQ(lonely->GetBytesSent(), 0u);
    EXPECT_EQ(lonely->GetType(), IProcessConnector::ProcessConnectorType_Intra);
    Fence(lonely->GetStrand());
    EXPECT_TRUE(events.Events().empty());
}

TEST_F(IntraProcessConnectorTest, CommandsArriveInSendingOrderAsCopiesOnTheSendersStrand) {
    Join();
    Settle();
    EXPECT_TRUE(m_clientEvents.Events().empty()) << "joining raises no event";
    EXPECT_TRUE(m_serverEvents.Events().empty()) << "joining raises no event";

    std::vector<flhelper::BCommand> sent;
    for (uint8_t type = 1; type <= 10; ++type) sent.push_back(Command(type));
    for (const auto& command : sent) ASSERT_TRUE(m_client->SendCommand(command));
    // Changing what was sent changes nothing received.
    for (auto& command : sent) command.AddParamUInt32(2, 77);

    ASSERT_TRUE(m_serverEvents.WaitForEvents(10));
    Settle();
    EXPECT_EQ(m_serverEvents.Types(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const auto events = m_serverEvents.Events();
    ASSERT_EQ(events.size(), 10u) << "one event per command, those after a drain finding nothing";
    for (const auto& event : events) {
        EXPECT_EQ(event.error, IProcessConnector::EventFuncError_None);
        EXPECT_TRUE(event.onConnectorStrand) << "the receiver's GetStrand() is the strand running its events";
        EXPECT_FALSE(event.onTestThread) << "events run on the I/O workers";
    }
    for (const auto& received : m_serverEvents.Received()) {
        EXPECT_FALSE(received->HasParam(2));
        EXPECT_EQ(received->GetParamUInt32Optional(1),
                  std::optional<uint32_t>(received->GetCommandType() * 1000u));
    }
    EXPECT_TRUE(m_clientEvents.Events().empty());
}

TEST_F(IntraProcessConnectorTest, StopClosesBothSidesOnceAndDeliveryGoesOn) {
    Join();
    m_client->Stop();
    ASSERT_TRUE(m_clientEvents.WaitForEvents(1));
    ASSERT_TRUE(m_serverEvents.WaitForEvents(1));
    Settle();
    EXPECT_TRUE(m_client->IsStopped());
    EXPECT_FALSE(m_serverSide->IsStopped());
    for (const EventRecorder* recorder : {&m_clientEvents, &m_serverEvents}) {
        ASSERT_EQ(recorder->Events().size(), 1u);
        EXPECT_EQ(recorder->Events()[0].error, IProcessConnector::EventFuncError_Closed);
    }

    EXPECT_TRUE(m_client->SendCommand(Command(5)));
    ASSERT_TRUE(m_serverEvents.WaitForEvents(2));
    EXPECT_EQ(m_serverEvents.Types(), (std::vector<uint8_t>{5}));
}

TEST_F(IntraProcessConnectorTest, CloseConnectionDropsThePeerWithoutTellingIt) {
    struct Case {
        IProcessConnector::EventFuncError event;
        size_t raised;
    };
    for (const Case& c : {Case{IProcessConnector::EventFuncError_None, 0},
                          Case{IProcessConnector::EventFuncError_ReadFailed, 1}}) {
        SCOPED_TRACE(c.event);
        EventRecorder clientEvents;
        EventRecorder serverEvents;
        IntraProcessConnectorServer server(serverEvents.Function());
        auto client = std::make_shared<IntraProcessConnector>(clientEvents.Function());
        const auto serverSide = server.Connect(client);

        client->CloseConnection(c.event);
        EXPECT_FALSE(client->SendCommand(Command(1)));
        // The other side still delivers into the closed connector's queue, which raises nothing there.
        EXPECT_TRUE(serverSide->SendCommand(Command(2)));
        // Events for the server side run on the client's strand, and the reverse.
        Fence(client->GetStrand());
        Fence(serverSide->GetStrand());
        Fence(client->GetStrand());

        const auto events = clientEvents.Events();
        ASSERT_EQ(events.size(), c.raised);
        if (c.raised) {
            EXPECT_EQ(events[0].error, c.event);
        }
        EXPECT_TRUE(serverEvents.Events().empty());
        const auto queued = client->GetNextCommand();
        ASSERT_NE(queued, nullptr);
        EXPECT_EQ(queued->GetCommandType(), 2);
        EXPECT_EQ(serverSide->GetNextCommand(), nullptr);

        // Stopping after the close raises nothing on the closed side.
        client->Stop();
        Fence(client->GetStrand());
        EXPECT_EQ(clientEvents.Events().size(), c.raised);
    }
}

TEST_F(IntraProcessConnectorTest, StopAllStopsEveryConnectorAndRemoveDropsOnlyTheNamedOne) {
    EventRecorder serverEvents;
    IntraProcessConnectorServer server(serverEvents.Function());
    std::vector<std::unique_ptr<EventRecorder>> clientEvents;
    std::vector<std::shared_ptr<IntraProcessConnector>> clients;
    std::vector<std::shared_ptr<IntraProcessConnector>> serverSides;
    for (int i = 0; i < 4; ++i) {
        clientEvents.push_back(std::make_unique<EventRecorder>());
        clients.push_back(std::make_shared<IntraProcessConnector>(clientEvents.back()->Function()));
        serverSides.push_back(server.Connect(clients.back()));
    }
    EXPECT_EQ(server.GetConnectors(), serverSides);

    server.Remove(serverSides[1]);
    server.Remove(clients[2]);  // not a server-side connector: nothing goes
    EXPECT_EQ(server.GetConnectors(), (std::vector{serverSides[0], serverSides[2], serverSides[3]}));

    server.StopAll();
    EXPECT_TRUE(server.GetConnectors().empty());
    for (size_t i : {0u, 2u, 3u}) {
        EXPECT_TRUE(serverSides[i]->IsStopped()) << i;
        ASSERT_TRUE(clientEvents[i]->WaitForEvents(1)) << i;
    }
    ASSERT_TRUE(serverEvents.WaitForEvents(3));
    EXPECT_FALSE(serverSides[1]->IsStopped());
    for (const auto& side : serverSides) Fence(side->GetStrand());
    for (const auto& client : clients) Fence(client->GetStrand());
    EXPECT_TRUE(clientEvents[1]->Events().empty());
    EXPECT_EQ(serverEvents.Count(IProcessConnector::EventFuncError_Closed), 3u);
    for (size_t i : {0u, 2u, 3u}) {
        ASSERT_EQ(clientEvents[i]->Events().size(), 1u) << i;
        EXPECT_EQ(clientEvents[i]->Events()[0].error, IProcessConnector::EventFuncError_Closed);
    }
}

TEST_F(IntraProcessConnectorTest, ByteCountsAreSerialisedCommandSizes) {
    Join();
    uint64_t total = 0;
    for (uint8_t type = 1; type <= 3; ++type) {
        flhelper::BCommand command = Command(type);
        for (uint8_t i = 0; i < type; ++i) command.AddParamUInt32(10 + i, i);
        total += command.GetSerializedSize();
        ASSERT_TRUE(m_client->SendCommand(command));
    }
    ASSERT_TRUE(m_serverEvents.WaitForEvents(3));
    Settle();
    EXPECT_EQ(m_client->GetBytesSent(), total);
    EXPECT_EQ(m_serverSide->GetBytesReceived(), total);
    EXPECT_EQ(m_client->GetBytesReceived(), 0u);
    EXPECT_EQ(m_serverSide->GetBytesSent(), 0u);
}

// The IPC object dispatches onto GetStrand() without checking it, so it must name a live strand also
// once the peer is gone.
TEST_F(IntraProcessConnectorTest, GetStrandFallsBackToItsOwnStrandWhenThePeerIsGone) {
    Join();
    // Each side names the other's strand while both exist.
    const std::shared_ptr<flasyncwrapper::IStrand> peerStrand = m_client->GetStrand();
    const std::shared_ptr<flasyncwrapper::IStrand> clientStrand = m_serverSide->GetStrand();
    ASSERT_NE(peerStrand, clientStrand);
    m_server.StopAll();
    ASSERT_TRUE(m_clientEvents.WaitForEvents(1));
    ASSERT_TRUE(m_serverEvents.WaitForEvents(1));
    // The recorders hold the connector while their call runs; let those calls end.
    Settle();
    m_serverSide.reset();

    const std::shared_ptr<flasyncwrapper::IStrand> fallback = m_client->GetStrand();
    EXPECT_EQ(fallback, clientStrand);
    std::mutex mutex;
    std::condition_variable done;
    bool ranOnStrand = false;
    bool ran = false;
    fallback->Dispatch([&] {
        std::lock_guard lock(mutex);
        ranOnStrand = fallback->RunningInThisThread();
        ran = true;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    ASSERT_TRUE(done.wait_for(lock, kWaitLimit, [&] { return ran; }));
    EXPECT_TRUE(ranOnStrand);
    lock.unlock();
    EXPECT_FALSE(m_client->SendCommand(Command(1))) << "the peer is gone";
}

}  // namespace
