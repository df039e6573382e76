#include <gtest/gtest.h>

#include <boost/asio/local/stream_protocol.hpp>
#include <boost/system/system_error.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/InterProcess/ProcessConnector/AcceptServer.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Platform/LocalSocket/PeerCredentialsReader.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/SimulatedClock.h"

namespace {

using flprocessconnector::AcceptServer;
using flprocessconnector::ProcessConnector;
using Protocol = boost::asio::local::stream_protocol;
namespace fs = std::filesystem;

constexpr uint16_t Port = 6039;

// Waits (real time, bounded) for what the I/O threads do with real socket connections.
bool WaitUntil(const std::function<bool()>& done) {
    return fltest::SimulatedClock::Installed()->RunUntil(done, std::chrono::seconds(10));
}

class AcceptServerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_directory = Home() + "/ipc";
        fs::create_directories(m_directory);
        fs::permissions(m_directory, fs::perms::owner_all);
        flplatform::IpcEndpoint::SetDirectoryForTests(m_directory);
    }
    void TearDown() override {
        m_clients.clear();
        AcceptServer::SetNextAcceptErrorForTests({});
        flplatform::IpcEndpoint::SetDirectoryForTests({});
        CoreRuntime::TearDown();
    }

    AcceptServer::EventFunction Recorder() {
        return [this](std::weak_ptr<ProcessConnector> connector, ProcessConnector::EventFuncError event) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.emplace_back(connector.lock().get(), event);
        };
    }
    std::vector<std::pair<const ProcessConnector*, ProcessConnector::EventFuncError>> Events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    // Connects a client to the endpoint of Port; the result of the connect.
    boost::system::error_code Connect() {
        auto client = std::make_unique<Protocol::socket>(m_clientIo);
        boost::system::error_code error;
        client->connect(Protocol::endpoint(m_directory + "/ipc-6039"), error);
        m_clients.push_back(std::move(client));
        return error;
    }

    std::shared_ptr<AcceptServer> Listen() { return AcceptServer::Create(Port, Recorder(), "127.0.0.1"); }

    static bool HasCount(const std::shared_ptr<AcceptServer>& server, std::size_t count) {
        return WaitUntil([&] { return server->GetConnections().size() == count; });
    }

    std::string m_directory;
    boost::asio::io_context m_clientIo;
    std::vector<std::unique_ptr<Protocol::socket>> m_clients;
    std::mutex m_mutex;
    std::vector<std::pair<const ProcessConnector*, ProcessConnector::EventFuncError>> m_events;
};

TEST_F(AcceptServerTest, ClientsAreListedInOrderWithTheirCredentialsAndShareTheEventFunction) {
    fltest::LogCapture log;
    const std::shared_ptr<AcceptServer> server = Listen();
    ASSERT_FALSE(Connect());
    ASSERT_TRUE(HasCount(server, 1));
    ASSERT_FALSE(Connect());
    ASSERT_TRUE(HasCount(server, 2));

    const AcceptServer::Connections connections = server->GetConnections();
    ASSERT_NE(connections[0], connections[1]);
    const uint32_t uid = flplatform::PeerCredentialsReader::OwnEffectiveUid();
    for (const auto& connector : connections) {
        ASSERT_TRUE(connector->GetPeerCredentials());
        EXPECT_EQ(connector->GetPeerCredentials()->pid, GetProcessId());
        EXPECT_EQ(connector->GetPeerCredentials()->uid, uid);
    }
    EXPECT_EQ(log.Count(L"AcceptServer::HandleAccept: new connection from pid=" +
                        std::to_wstring(GetProcessId()) + L" uid=" + std::to_wstring(uid)),
              2u)
        << log.Text();

    // Each connector reads and reports its peer's close through the one event function.
    m_clients[1]->close();
    ASSERT_TRUE(WaitUntil([&] { return Events().size() == 1; }));
    m_clients[0]->close();
    ASSERT_TRUE(WaitUntil([&] { return Events().size() == 2; }));
    const auto events = Events();
    EXPECT_EQ(events[0].first, connections[1].get());
    EXPECT_EQ(events[1].first, connections[0].get());
    for (const auto& event : events) EXPECT_EQ(event.second, ProcessConnector::EventFuncError_Closed);
}

TEST_F(AcceptServerTest, StopEndsAcceptingQuietly) {
    fltest::LogCapture log;
    const std::shared_ptr<AcceptServer> server = Listen();
    server->Stop();
    ASSERT_TRUE(WaitUntil([&] { return log.Contains(100, L"AcceptServer::HandleAccept: socket closed"); }))
        << log.Text();
    EXPECT_TRUE(Connect());  // nobody listens any more
    EXPECT_TRUE(server->GetConnections().empty());
    EXPECT_FALSE(log.Contains(L"failed"));
}

TEST_F(AcceptServerTest, AServerDroppedBeforeItsCompletionsRunLeavesThemHarmless) {
    fltest::LogCapture log;
    for (int round = 0; round < 20; ++round) {
        std::shared_ptr<AcceptServer> server = Listen();
        if (round % 2) server->Stop();
        server.reset();  // the cancelled completion runs later and finds no server
    }
    // A server made afterwards still works: nothing of the dropped ones is left in the way.
    const std::shared_ptr<AcceptServer> server = Listen();
    ASSERT_FALSE(Connect());
    EXPECT_TRUE(HasCount(server, 1));
}

TEST_F(AcceptServerTest, RemoveConnectionTakesOneEntryAndKeepsTheOrderOfTheOthers) {
    const std::shared_ptr<AcceptServer> server = Listen();
    for (std::size_t i = 1; i <= 3; ++i) {
        ASSERT_FALSE(Connect());
        ASSERT_TRUE(HasCount(server, i));
    }
    const AcceptServer::Connections before = server->GetConnections();
    server->RemoveConnection(before[1]);
    EXPECT_EQ(server->GetConnections(), (AcceptServer::Connections{before[0], before[2]}));
    server->RemoveConnection(before[1]);  // not listed any more: nothing changes
    EXPECT_EQ(server->GetConnections().size(), 2u);
}

TEST_F(AcceptServerTest, ALiveListenerRefusesASecondServerAndAStaleSocketFileDoesNot) {
    std::shared_ptr<AcceptServer> first = Listen();
    try {
        Listen();
        ADD_FAILURE() << "a second server bound the same endpoint";
    } catch (const boost::system::system_error& error) {
        EXPECT_EQ(std::error_code(error.code()), std::errc::address_in_use);
    }
    first->Stop();
    first.reset();
    ASSERT_TRUE(fs::is_socket(m_directory + "/ipc-6039"));  // left behind, nobody listening
    const std::shared_ptr<AcceptServer> second = Listen();
    ASSERT_FALSE(Connect());
    EXPECT_TRUE(HasCount(second, 1));
}

TEST_F(AcceptServerTest, AnAcceptErrorIsLoggedAndAcceptingStartsAgainASecondLater) {
    fltest::LogCapture log;
    AcceptServer::SetNextAcceptErrorForTests(make_error_code(boost::system::errc::too_many_files_open));
    const std::shared_ptr<AcceptServer> server = Listen();
    ASSERT_TRUE(WaitUntil([&] { return log.Contains(200, L"AcceptServer::HandleAccept failed, e="); }));
    ASSERT_FALSE(Connect());  // the kernel queues it; nobody takes it yet
    Time().Advance(std::chrono::milliseconds(999));
    EXPECT_TRUE(server->GetConnections().empty());
    Time().Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(HasCount(server, 1));
}

TEST_F(AcceptServerTest, AForeignUidFromTheTestOverrideIsWhatTheConnectorReports) {
    flplatform::PeerCredentialsReader::SetUidForTests(4242);
    const std::shared_ptr<AcceptServer> server = Listen();
    ASSERT_FALSE(Connect());
    ASSERT_TRUE(HasCount(server, 1));
    flplatform::PeerCredentialsReader::SetUidForTests(std::nullopt);
    EXPECT_EQ(server->GetConnections()[0]->GetPeerCredentials()->uid, 4242u);
}

}  // namespace
