#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/InterProcess/Network/TcpIpcConnectionHandler.h"
#include "Core/InterProcess/Network/TcpIpcConnectionHandlerOSX.h"
#include "Core/InterProcess/ProcessConnector/AcceptServer.h"
#include "Core/Settings/MockSettings.h"
#include "Core/Settings/Properties/StorageKind.h"
#include "Core/Settings/Storage/IStorage.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Platform/LocalSocket/PeerCredentialsReader.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/SimulatedClock.h"

namespace {

using flnetwork::TcpIpcConnectionHandler;
using flnetwork::TcpIpcConnectionHandlerOSX;
using flprocessconnector::ProcessConnector;
using ::testing::_;
using ::testing::Return;
using Protocol = boost::asio::local::stream_protocol;
namespace fs = std::filesystem;

const std::wstring ServicePortKey = L"IPC_Port_Service";
const std::wstring PortInUseKey = flinterprocessbase::IpcSettings::PortInUseKey;

// Waits (real time, bounded) for what the I/O threads do with real socket connections.
bool WaitUntil(const std::function<bool()>& done) {
    return fltest::SimulatedClock::Installed()->RunUntil(done, std::chrono::seconds(10));
}

class TcpIpcConnectionHandlerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_directory = Home() + "/ipc";
        fs::create_directories(m_directory);
        fs::permissions(m_directory, fs::perms::owner_all);
        flplatform::IpcEndpoint::SetDirectoryForTests(m_directory);
    }
    void TearDown() override {
        flplatform::IpcEndpoint::SetDirectoryForTests({});
        CoreRuntime::TearDown();
    }

    // Settings whose "IPC_Port_Service" is `servicePort`; nothing may be written to them.
    static std::shared_ptr<fltest::MockSettings> SettingsWithPort(int32_t servicePort) {
        auto settings = std::make_shared<::testing::NiceMock<fltest::MockSettings>>();
        ON_CALL(*settings, GetInt(ServicePortKey)).WillByDefault(Return(servicePort));
        EXPECT_CALL(*settings, SetValue(_, _, _, _)).Times(0);
        return settings;
    }

    static ProcessConnector::EventFunction NoEvents() {
        return [](std::weak_ptr<ProcessConnector>, ProcessConnector::EventFuncError) {};
    }

    static std::optional<int32_t> ReadMachineInt(const std::wstring& key) {
        auto machine = flhelper::CreatePlistStorage(flsettings::StorageKindMachine, true);
        machine->Open(false);
        try {
            return machine->ReadInt(key);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    static void StoreMachineInt(const std::wstring& key, std::optional<int32_t> value) {
        auto machine = flhelper::CreatePlistStorage(flsettings::StorageKindMachine, true);
        ASSERT_NE(machine, nullptr);
        if (value) {
            ASSERT_TRUE(machine->WriteValue(key, *value, 0));
        } else {
            ASSERT_TRUE(machine->RemoveValue(key));
        }
        machine->Close();
    }

    // Live listeners on `count` ports from `first` on.
    std::vector<std::shared_ptr<flprocessconnector::AcceptServer>> Occupy(uint16_t first, int count) {
        std::vector<std::shared_ptr<flprocessconnector::AcceptServer>> servers;
        for (int i = 0; i < count; ++i) {
            servers.push_back(flprocessconnector::AcceptServer::Create(static_cast<uint16_t>(first + i),
                                                                       NoEvents(), "127.0.0.1"));
        }
        return servers;
    }

    boost::system::error_code Connect(uint16_t port) {
        auto client = std::make_unique<Protocol::socket>(m_clientIo);
        boost::system::error_code error;
        client->connect(Protocol::endpoint(flplatform::IpcEndpoint::PathForPort(port)), error);
        m_clients.push_back(std::move(client));
        return error;
    }

    std::string m_directory;
    boost::asio::io_context m_clientIo;
    std::vector<std::unique_ptr<Protocol::socket>> m_clients;
};

// The port a start listens on, from the stored "IPC_Port_Service" and the network mode.
TEST_F(TcpIpcConnectionHandlerTest, PortComesFromTheSettingAndTheMode) {
    struct Case {
        int mode;
        int32_t setting;
        uint16_t expected;
    };
    const std::vector<Case> cases = {
        {2, 5939, 6039},                     // the offset of mode 2
        {2, 5838, 6039},                     // 5938 lies below the range: the default
        {2, 65334, 65434},                   // the highest port of the range
        {2, 65335, 6039},                    // one above it: the default
        {1, 65434, 65434},                   // mode 1 takes the setting itself
        {1, 65435, 5939},                    // outside: the plain default
        {1, 0, 5939},      {2, -100, 6039},  // wraps below the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " setting " + std::to_string(c.setting));
        EXPECT_EQ(TcpIpcConnectionHandler::ChoosePort(c.setting, c.mode), c.expected);
        fltest::LogCapture log;
        const auto handler = TcpIpcConnectionHandler::Create(SettingsWithPort(c.setting), c.mode);
        handler->Start(NoEvents());
        EXPECT_EQ(handler->GetPort(), c.expected);
        EXPECT_TRUE(fs::is_socket(flplatform::IpcEndpoint::PathForPort(c.expected)));
        EXPECT_TRUE(log.Contains(LogLevelInfo, L"Using IPC-Port " + std::to_wstring(c.expected)))
            << log.Text();
        handler->Stop();
    }
}

// While ports are taken the handler moves on, for at most 100 ports in all.
TEST_F(TcpIpcConnectionHandlerTest, StepsOverTakenPortsAtMostAHundredTimes) {
    struct Case {
        int taken;
        uint16_t expectedPort;  // 0: none
    };
    for (const Case c : {Case{1, 6040}, Case{99, 6138}, Case{100, 0}}) {
        SCOPED_TRACE("taken " + std::to_string(c.taken));
        const auto occupied = Occupy(6039, c.taken);
        fltest::LogCapture log;
        const auto handler = TcpIpcConnectionHandler::Create(SettingsWithPort(5939), 2);
        handler->Start(NoEvents());
        EXPECT_EQ(handler->GetPort(), c.expectedPort);
        EXPECT_EQ(log.Count(L"Trying next port"), static_cast<std::size_t>(c.taken)) << log.Text();
        for (int i = 0; i < c.taken; ++i) {
            EXPECT_TRUE(log.Contains(LogLevelWarning, L"TcpIpcConnectionHandler::StartAcceptServer(): Port " +
                                                          std::to_wstring(6039 + i) +
                                                          L" is in use. Trying next port"));
        }
        const bool exhausted = c.expectedPort == 0;
        EXPECT_EQ(log.Contains(LogLevelError,
                               L"TcpIpcConnectionHandler::StartAcceptServer failed, too many retries"),
                  exhausted)
            << log.Text();
        EXPECT_EQ(log.Contains(L"Using IPC-Port"), !exhausted);
        if (exhausted) {
            EXPECT_TRUE(handler->GetConnections().empty());
            // The port after the hundredth was never tried.
            EXPECT_FALSE(fs::exists(flplatform::IpcEndpoint::PathForPort(6139)));
        }
        handler->Stop();
        for (const auto& server : occupied) server->Stop();
    }
}

TEST_F(TcpIpcConnectionHandlerTest, AnotherListenerErrorEndsTheStartWithoutRetry) {
    flplatform::IpcEndpoint::SetDirectoryForTests(Home() + "/no-such-directory");
    fltest::LogCapture log;
    const auto handler = TcpIpcConnectionHandler::Create(SettingsWithPort(5939), 2);
    handler->Start(NoEvents());
    EXPECT_EQ(handler->GetPort(), 0);
    EXPECT_TRUE(handler->GetConnections().empty());
    const auto failures = log.RecordsWith("TcpIpcConnectionHandler::StartAcceptServer failed");
    ASSERT_EQ(failures.size(), 1u) << log.Text();
    EXPECT_EQ(failures[0].text.rfind("TcpIpcConnectionHandler::StartAcceptServer failed", 0), 0u);
    EXPECT_EQ(log.Count(L"Trying next port"), 0u);
    EXPECT_FALSE(log.Contains(L"too many retries"));
}

// A directory the service may not create its socket in counts like a taken port.
TEST_F(TcpIpcConnectionHandlerTest, PermissionDeniedCountsLikeATakenPort) {
    if (flplatform::PeerCredentialsReader::OwnEffectiveUid() == 0) GTEST_SKIP() << "root may write anywhere";
    const std::string readOnly = Home() + "/read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    flplatform::IpcEndpoint::SetDirectoryForTests(readOnly);
    fltest::LogCapture log;
    const auto handler = TcpIpcConnectionHandler::Create(SettingsWithPort(5939), 2);
    handler->Start(NoEvents());
    EXPECT_EQ(handler->GetPort(), 0);
    EXPECT_EQ(log.Count(L"Trying next port"), 100u);
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"TcpIpcConnectionHandler::StartAcceptServer failed, too many retries"));
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(TcpIpcConnectionHandlerTest, AHandlerNeverStartedHasNothing) {
    const auto handler = TcpIpcConnectionHandler::Create(SettingsWithPort(5939), 2);
    EXPECT_TRUE(handler->GetConnections().empty());
    EXPECT_EQ(handler->GetPort(), 0);
    handler->RemoveConnection(nullptr);
    handler->Stop();
    EXPECT_TRUE(handler->GetConnections().empty());
}

// The accept server's connections are the handler's; Stop ends accepting but keeps them.
TEST_F(TcpIpcConnectionHandlerTest, ListsRemovesAndStopsTheAcceptedConnections) {
    const auto handler = TcpIpcConnectionHandler::Create(SettingsWithPort(5939), 2);
    handler->Start(NoEvents());
    ASSERT_EQ(handler->GetPort(), 6039);
    ASSERT_FALSE(Connect(6039));
    ASSERT_TRUE(WaitUntil([&] { return handler->GetConnections().size() == 1; }));
    ASSERT_FALSE(Connect(6039));
    ASSERT_TRUE(WaitUntil([&] { return handler->GetConnections().size() == 2; }));
    const auto connections = handler->GetConnections();
    ASSERT_TRUE(connections[0]->GetPeerCredentials());

    handler->RemoveConnection(connections[0]);
    ASSERT_EQ(handler->GetConnections().size(), 1u);
    EXPECT_EQ(handler->GetConnections()[0], connections[1]);

    handler->Stop();
    EXPECT_TRUE(Connect(6039));
    EXPECT_EQ(handler->GetConnections().size(), 1u);
}

// The port in use goes to "IPC_Port_InUse", where the user-interface side looks first; the configured base
// stays, so a restart listens on the same port instead of moving up by the offset.
TEST_F(TcpIpcConnectionHandlerTest, PlatformHandlerPublishesThePortInUseAndLeavesTheBase) {
    StoreMachineInt(ServicePortKey, 5939);
    StoreMachineInt(PortInUseKey, std::nullopt);
    const auto settings = SettingsWithPort(5939);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const auto handler = TcpIpcConnectionHandlerOSX::Create(settings, 2);
        handler->Start(NoEvents());
        ASSERT_EQ(handler->GetPort(), 6039);
        EXPECT_EQ(ReadMachineInt(ServicePortKey), 5939);
        EXPECT_EQ(ReadMachineInt(PortInUseKey), 6039);
        const flinterprocessbase::IpcSettings client{5939, false, false, 0};
        EXPECT_EQ(client.GetPort(), 6039);
        handler->Stop();
    }
}

TEST_F(TcpIpcConnectionHandlerTest, PlatformHandlerWritesNothingAfterAFailedStart) {
    StoreMachineInt(ServicePortKey, 5939);
    StoreMachineInt(PortInUseKey, std::nullopt);
    flplatform::IpcEndpoint::SetDirectoryForTests(Home() + "/no-such-directory");
    const auto handler = TcpIpcConnectionHandlerOSX::Create(SettingsWithPort(5939), 2);
    handler->Start(NoEvents());
    EXPECT_EQ(handler->GetPort(), 0);
    EXPECT_EQ(ReadMachineInt(PortInUseKey), std::nullopt);
    EXPECT_EQ(ReadMachineInt(ServicePortKey), 5939);
}

}  // namespace
