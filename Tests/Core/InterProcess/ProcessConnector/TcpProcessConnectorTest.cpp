#include <gtest/gtest.h>

#include <boost/asio/local/stream_protocol.hpp>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/IStrand.h"
#include "Core/InterProcess/ProcessConnector/ConnectorEvents.h"
#include "Core/InterProcess/ProcessConnector/IpcStructParser.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Peers/RawBytesListener.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/SimulatedClock.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flprocessconnector::ProcessConnector;
using flprocessconnector::TcpProcessConnector;
using Event = ProcessConnector::EventFuncError;

constexpr uint16_t kPort = 6039;

std::vector<uint8_t> Frame(const std::vector<uint8_t>& payload) {
    const auto length = static_cast<uint32_t>(payload.size());
    std::vector<uint8_t> frame{8, 0, 1, 0, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                               0, 0};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// Waits (real time, bounded) for what the I/O threads and the socket's peer do; time does not move.
bool Eventually(const std::function<bool()>& condition) {
    return fltest::SimulatedClock::Installed()->RunUntil(condition, std::chrono::seconds(10));
}

class TcpProcessConnectorTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        flplatform::IpcEndpoint::SetDirectoryForTests(m_directory.Path());
    }
    void TearDown() override {
        m_connector.reset();
        m_listener.reset();
        flplatform::IpcEndpoint::SetDirectoryForTests({});
        flprocessconnector::IpcStructParser::SetMaxPayloadLengthForTests(0);
        fltest::CoreRuntime::TearDown();
    }

    // A client connector connected to a raw-bytes listener on the test port.
    void Connect() {
        m_listener = std::make_unique<fltest::RawBytesListener>(flplatform::IpcEndpoint::PathForPort(kPort));
        m_connector = std::make_shared<TcpProcessConnector>(m_events.Function());
        ASSERT_TRUE(m_connector->StartClient(kPort, true, "127.0.0.1"));
        ASSERT_TRUE(m_listener->Accept());
        ASSERT_TRUE(m_events.WaitForCount(1));
        ASSERT_EQ(m_events.Events().front(), ProcessConnector::EventFuncError_None);
    }

    // Returns once everything queued on the connector's strand so far has run.
    static void Barrier(const std::shared_ptr<TcpProcessConnector>& connector) {
        std::promise<void> done;
        connector->GetStrand()->Post([&done] { done.set_value(); });
        ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }

    fltest::TemporaryDirectory m_directory;
    fltest::ConnectorEvents m_events;
    std::unique_ptr<fltest::RawBytesListener> m_listener;
    std::shared_ptr<TcpProcessConnector> m_connector;
};

TEST_F(TcpProcessConnectorTest, ACommandIsSentAsOneFrameAndCountedOnBothEnds) {
    // The service end: a connector on an accepted socket, as the accept server makes it.
    boost::asio::local::stream_protocol::acceptor acceptor(
        flasyncwrapper::GetGlobalIOService(),
        boost::asio::local::stream_protocol::endpoint(flplatform::IpcEndpoint::PathForPort(kPort)));
    fltest::ConnectorEvents serviceEvents;
    auto service = std::make_shared<TcpProcessConnector>(serviceEvents.Function());
    m_connector = std::make_shared<TcpProcessConnector>(m_events.Function());
    ASSERT_TRUE(m_connector->StartClient(kPort, true, "127.0.0.1"));
    acceptor.accept(service->GetSocket());
    service->StartRead();
    ASSERT_TRUE(m_events.WaitForCount(1));

    ASSERT_TRUE(m_connector->SendCommand(flhelper::BCommand(9)));
    ASSERT_TRUE(serviceEvents.WaitForCount(1));
    const auto received = service->GetNextCommand();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetCommandType(), 9);
    EXPECT_EQ(service->GetNextCommand(), nullptr);
    EXPECT_EQ(service->GetBytesReceived(), 10u);
    EXPECT_TRUE(Eventually([&] { return m_connector->GetBytesSent() == 10u; }));
    EXPECT_EQ(serviceEvents.Events(), std::vector<Event>{ProcessConnector::EventFuncError_None});
    service->CloseConnection(ProcessConnector::EventFuncError_None);
    Barrier(service);
}

TEST_F(TcpProcessConnectorTest, TheWireFormOfACommandWithoutParameters) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(m_connector->SendCommand(flhelper::BCommand(9)));
    const auto bytes = m_listener->Read(10);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{0x08, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x09, 0x00}));
}

TEST_F(TcpProcessConnectorTest, TwoFramesInOneWriteGiveOneEventAndBothCommandsInOrder) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    std::vector<uint8_t> bytes = Frame({5, 0});
    const auto second = Frame({7, 0});
    bytes.insert(bytes.end(), second.begin(), second.end());
    ASSERT_TRUE(m_listener->Write(bytes));
    ASSERT_TRUE(m_events.WaitForCount(2));
    Barrier(m_connector);
    EXPECT_EQ(m_events.Events().size(), 2u);
    const auto first = m_connector->GetNextCommand();
    const auto next = m_connector->GetNextCommand();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(first->GetCommandType(), 5);
    EXPECT_EQ(next->GetCommandType(), 7);
    EXPECT_EQ(m_connector->GetNextCommand(), nullptr);
}

TEST_F(TcpProcessConnectorTest, AFrameInThreeWritesIsDeliveredOnlyWhenComplete) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const auto frame = Frame({5, 0});
    const std::vector<std::vector<uint8_t>> pieces{{frame.begin(), frame.begin() + 3},
                                                   {frame.begin() + 3, frame.begin() + 9},
                                                   {frame.begin() + 9, frame.end()}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(m_listener->Write(pieces[i]));
        ASSERT_TRUE(m_events.WaitForCount(2 + i));
        const auto command = m_connector->GetNextCommand();
        if (i + 1 < pieces.size()) {
            EXPECT_EQ(command, nullptr) << i;
        } else {
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->GetCommandType(), 5);
        }
    }
}

TEST_F(TcpProcessConnectorTest, AnEmptyPayloadIsACommandOfTypeZero) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(m_listener->Write(Frame({})));
    ASSERT_TRUE(m_events.WaitForCount(2));
    const auto command = m_connector->GetNextCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetCommandType(), 0);
    EXPECT_EQ(command->GetParamCount(), 0u);
}

struct BadFrameCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::wstring line;
};

class TcpProcessConnectorBadFrameTest : public TcpProcessConnectorTest,
                                        public ::testing::WithParamInterface<BadFrameCase> {};

TEST_P(TcpProcessConnectorBadFrameTest, RaisesOneReadFailedAndDeliversNothing) {
    flprocessconnector::IpcStructParser::SetMaxPayloadLengthForTests(16);
    fltest::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(m_listener->Write(GetParam().bytes));
    ASSERT_TRUE(m_events.WaitForCount(2));
    EXPECT_EQ(m_connector->GetNextCommand(), nullptr);
    EXPECT_EQ(m_connector->GetNextCommand(), nullptr);
    ASSERT_TRUE(m_events.WaitForCount(3));
    // The peer's close after ours raises nothing more.
    EXPECT_TRUE(m_listener->WaitForEndOfStream());
    m_listener->CloseConnection();
    EXPECT_TRUE(Eventually([&] { return log.Count(L"Socket gracefully closed") == 1; }));
    Barrier(m_connector);
    EXPECT_EQ(m_events.Events(), (std::vector<Event>{ProcessConnector::EventFuncError_None,
                                                     ProcessConnector::EventFuncError_None,
                                                     ProcessConnector::EventFuncError_ReadFailed}));
    EXPECT_TRUE(log.Contains(300, GetParam().line)) << log.Text();
    EXPECT_EQ(log.Count(GetParam().line), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TcpProcessConnectorBadFrameTest,
    ::testing::Values(
        BadFrameCase{"WrongHeaderSize",
                     {9, 0, 1, 0, 2, 0, 0, 0, 9, 0},
                     L"IpcStructParser::ParseIpcStruct() Received wrong data size=9, expected 8. Dump:"},
        BadFrameCase{"LengthAboveTheCap",
                     {8, 0, 1, 0, 17, 0, 0, 0},
                     L"IpcStructParser::ParseIpcStruct() Payload length 17 above limit 16"},
        BadFrameCase{"PayloadCutInsideAParameter", Frame({3, 1, 5}),
                     L"IpcStructParser::ParseIpcStruct() Malformed command payload, length 3"},
        BadFrameCase{"TrailingPayloadByte", Frame({9, 0, 0}),
                     L"IpcStructParser::ParseIpcStruct() Malformed command payload, length 3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    bool staleSocketFile;
    bool serviceRunning;
    Event expected;
};

class TcpProcessConnectorRefusedTest : public TcpProcessConnectorTest,
                                       public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TcpProcessConnectorRefusedTest, TheEventDependsOnTheServiceRunningFlag) {
    if (GetParam().staleSocketFile) {
        // A listener that went away leaves its socket file behind.
        boost::asio::local::stream_protocol::acceptor stale(
            flasyncwrapper::GetGlobalIOService(),
            boost::asio::local::stream_protocol::endpoint(flplatform::IpcEndpoint::PathForPort(kPort)));
        stale.close();
    }
    const uint16_t port = kPort;
    fltest::LogCapture log;
    m_connector = std::make_shared<TcpProcessConnector>(m_events.Function());
    ASSERT_TRUE(m_connector->StartClient(port, GetParam().serviceRunning, "127.0.0.1"));
    ASSERT_TRUE(m_events.WaitForCount(1));
    EXPECT_EQ(m_events.Events(), std::vector<Event>{GetParam().expected});
    const std::wstring opening = L"Opening local TCP connection to 127.0.0.1:" + std::to_wstring(port);
    EXPECT_TRUE(log.Contains(100, GetParam().serviceRunning ? opening : opening + L", tcp?")) << log.Text();
    if (GetParam().serviceRunning) {
        EXPECT_FALSE(log.Contains(L", tcp?"));
    }
    EXPECT_TRUE(log.Contains(300, L"Local TCP connection failed with error "));
}

INSTANTIATE_TEST_SUITE_P(Endpoints, TcpProcessConnectorRefusedTest,
                         ::testing::Values(RefusedCase{"MissingFileServiceRunning", false, true,
                                                       ProcessConnector::EventFuncError_ConnectionBroken},
                                           RefusedCase{"MissingFileNoService", false, false,
                                                       ProcessConnector::EventFuncError_ConnectFailed},
                                           RefusedCase{"StaleFileServiceRunning", true, true,
                                                       ProcessConnector::EventFuncError_ConnectionBroken},
                                           RefusedCase{"StaleFileNoService", true, false,
                                                       ProcessConnector::EventFuncError_ConnectFailed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TcpProcessConnectorTest, StopThenThePeersCloseRaisesOneClosed) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    m_connector->Stop();
    EXPECT_TRUE(m_connector->IsStopped());
    ASSERT_TRUE(m_listener->WaitForEndOfStream());
    // Reading goes on after Stop.
    ASSERT_TRUE(m_listener->Write(Frame({5, 0})));
    ASSERT_TRUE(m_events.WaitForCount(2));
    m_listener->CloseConnection();
    ASSERT_TRUE(m_events.WaitForCount(3));
    Barrier(m_connector);
    EXPECT_EQ(m_events.Events(), (std::vector<Event>{ProcessConnector::EventFuncError_None,
                                                     ProcessConnector::EventFuncError_None,
                                                     ProcessConnector::EventFuncError_Closed}));
}

TEST_F(TcpProcessConnectorTest, CloseConnectionWithoutAnEventSilencesTheConnector) {
    fltest::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Connect());
    m_connector->CloseConnection(ProcessConnector::EventFuncError_None);
    ASSERT_TRUE(m_listener->WaitForEndOfStream());
    m_listener->Write(Frame({5, 0}));
    m_listener->CloseConnection();
    ASSERT_TRUE(m_connector->SendCommand(flhelper::BCommand(9)));
    EXPECT_TRUE(Eventually(
        [&] { return log.Contains(L"TcpProcessConnector::HandleWrite error sending to process"); }));
    Barrier(m_connector);
    EXPECT_EQ(m_events.Events(), std::vector<Event>{ProcessConnector::EventFuncError_None});
}

TEST_F(TcpProcessConnectorTest, ASendAfterThePeerWentFailsQuietlyAfterTheOneClosedEvent) {
    fltest::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Connect());
    m_listener->CloseConnection();
    ASSERT_TRUE(m_events.WaitForCount(2));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m_connector->SendCommand(flhelper::BCommand(9)));
    EXPECT_TRUE(Eventually(
        [&] { return log.Contains(100, L"TcpProcessConnector::HandleWrite error sending to process"); }));
    Barrier(m_connector);
    EXPECT_FALSE(log.Contains(300, L"TcpProcessConnector::HandleWrite error"));
    EXPECT_EQ(m_connector->GetBytesSent(), 0u);
    EXPECT_EQ(m_events.Events(), (std::vector<Event>{ProcessConnector::EventFuncError_None,
                                                     ProcessConnector::EventFuncError_Closed}));
}

TEST_F(TcpProcessConnectorTest, AFreshConnectorHoldsTheInitialProcessInfo) {
    auto connector = std::make_shared<TcpProcessConnector>(m_events.Function());
    const auto info = connector->GetConnectedProcessInfo();
    EXPECT_EQ(info.processId, 0);
    EXPECT_EQ(info.processType, 0u);
    EXPECT_EQ(info.sessionId, -1);
    EXPECT_EQ(info.sessionValue, 0u);
    EXPECT_EQ(info.connector, connector);
    EXPECT_EQ(connector->GetType(), ProcessConnector::ProcessConnectorType_Tcp);
    EXPECT_TRUE(connector->IsInitResponsePending());
    EXPECT_EQ(connector->GetIPCAuthStatus(), 0);
    EXPECT_NE(connector->GetAuthHash(), nullptr);

    EXPECT_TRUE(connector->IsConnectionBroken(ECONNRESET));
    connector->SetBrokenConnectionDetection(false);
    EXPECT_FALSE(connector->IsConnectionBroken(ECONNRESET));
    EXPECT_TRUE(connector->IsConnectionBrokenError(ECONNRESET));
}

TEST_F(TcpProcessConnectorTest, AConnectorOwnedByNoSharedPointerThrowsOnSend) {
    TcpProcessConnector connector(m_events.Function());
    EXPECT_THROW(connector.SendCommand(flhelper::BCommand(9)), std::bad_weak_ptr);
    EXPECT_THROW(connector.GetConnectedProcessInfo(), std::bad_weak_ptr);
}

TEST_F(TcpProcessConnectorTest, BrokenConnectionErrorsByServiceRunningFlag) {
    struct Case {
        int error;
        bool whenRunning;
        bool whenNotRunning;
    };
    const Case cases[] = {{ECONNABORTED, true, true},  {ECONNRESET, true, true}, {ESHUTDOWN, true, true},
                          {ECONNREFUSED, true, false}, {ENOENT, true, false},    {EPIPE, false, false},
                          {ENOTCONN, false, false},    {121, false, false},      {ETIMEDOUT, false, false}};
    for (const bool running : {true, false}) {
        auto connector = std::make_shared<TcpProcessConnector>(m_events.Function());
        ASSERT_TRUE(connector->StartClient(kPort + 7, running, "127.0.0.1"));
        for (const auto& c : cases) {
            EXPECT_EQ(connector->IsConnectionBrokenError(c.error), running ? c.whenRunning : c.whenNotRunning)
                << c.error << " running=" << running;
        }
    }
    EXPECT_TRUE(m_events.WaitForCount(2));
}

TEST_F(TcpProcessConnectorTest, AnEndpointPathTooLongForASocketAddressFailsTheStartWithoutEvent) {
    const std::string directory = m_directory.Path() + "/" + std::string(110, 'd');
    flplatform::IpcEndpoint::SetDirectoryForTests(directory);
    ASSERT_GT(flplatform::IpcEndpoint::PathForPort(kPort).size(), flplatform::IpcEndpoint::MaxPathLength());
    fltest::LogCapture log;
    auto connector = std::make_shared<TcpProcessConnector>(m_events.Function());
    EXPECT_FALSE(connector->StartClient(kPort, true, "127.0.0.1"));
    EXPECT_TRUE(
        log.Contains(300, L"TcpProcessConnector.StartClient: async_connect failed with system error "));
    Barrier(connector);
    EXPECT_TRUE(m_events.Events().empty());
}

}  // namespace
