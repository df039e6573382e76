#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/InterProcess/Object/FakeProcessConnector.h"
#include "Core/InterProcess/Object/IpcRouterClockCreator.h"
#include "Core/InterProcess/Object/TestInterProcess.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Core/Settings/Properties/StorageKind.h"
#include "Core/Settings/Storage/IStorage.h"
#include "Peers/ScriptedIpcService/ScriptedIpcService.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flinterprocessbase::IInterProcessBase;
using flprocessconnector::ProcessConnector;
using fltest::FakeProcessConnector;
using fltest::TestInterProcess;

constexpr uint32_t OwnType = IInterProcessBase::UserInterfaceProcessType;
// Port 7000 in the high half, a non-zero low byte: the override is in force.
constexpr uint32_t PortOverride7000 = 0x1B580001;

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Accepts on ipc-<port> and never says anything; keeps every connection open and counts them.
class SilentListener {
public:
    explicit SilentListener(const std::string& path) : m_path(path), m_acceptor(m_io, {path}) {
        Accept();
        m_thread = std::thread([this] { m_io.run(); });
    }
    ~SilentListener() {
        m_io.stop();
        m_thread.join();
        // The next listener on this port binds afresh.
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }

    std::size_t Accepted() const { return m_accepted.load(); }

private:
    void Accept() {
        auto socket = std::make_shared<boost::asio::local::stream_protocol::socket>(m_io);
        m_acceptor.async_accept(*socket, [this, socket](const boost::system::error_code& error) {
            if (error) return;
            m_sockets.push_back(socket);
            ++m_accepted;
            Accept();
        });
    }

    const std::string m_path;
    boost::asio::io_context m_io;
    boost::asio::local::stream_protocol::acceptor m_acceptor;
    std::vector<std::shared_ptr<boost::asio::local::stream_protocol::socket>> m_sockets;
    std::atomic<std::size_t> m_accepted{0};
    std::thread m_thread;
};

// Holds its shutdown hook until released: a shutdown that is still running.
class HeldShutdownInterProcess : public TestInterProcess {
public:
    using TestInterProcess::TestInterProcess;

    bool InShutdown() const {
        std::lock_guard lock(m_mutex);
        return m_inShutdown;
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

protected:
    void OnShutdownIPC() override {
        TestInterProcess::OnShutdownIPC();
        std::unique_lock lock(m_mutex);
        m_inShutdown = true;
        m_changed.wait(lock, [this] { return m_released; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_inShutdown = false;
    bool m_released = false;
};

class InterProcessLifecycleTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flplatform::IpcEndpoint::SetDirectoryForTests(m_ipcDirectory.Path());
        m_secrets.answer.fill(1);
        m_secrets.check.fill(2);
        flinterprocessbase::IpcSecrets::SetForTests(m_secrets);
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        m_settings.port = 6039;
    }
    void TearDown() override {
        m_object->StopCommunication(1);
        if (m_connect.valid()) m_connect.wait();
        m_object.reset();
        flinterprocessbase::IpcSecrets::ResetForTests();
        flinterprocessbase::IpcRouterClockCreator::ResetForTests();
        flplatform::IpcEndpoint::SetDirectoryForTests("");
        CoreRuntime::TearDown();
    }

    // Connect blocks until the exchange ends: it runs on a worker thread while the test moves time.
    void StartConnect(bool serviceRunning, uint32_t portOverride = PortOverride7000) {
        m_connect = std::async(std::launch::async, [this, serviceRunning, portOverride] {
            return m_object->Connect(portOverride, true, serviceRunning, m_settings);
        });
    }
    bool ConnectReturned() {
        return m_connect.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
    }
    // Moves time in steps until Connect returned (at most `limit` steps).
    bool AdvanceUntilConnectReturns(std::chrono::milliseconds step, int limit) {
        for (int i = 0; i < limit && !ConnectReturned(); ++i) {
            Time().Advance(step);
            m_connect.wait_for(std::chrono::milliseconds(20));
        }
        return ConnectReturned();
    }

    // The local socket connects in real time: wait (briefly) until the connection stands and the exchange
    // has started (its step time-out is armed before the state changes), without moving simulated time.
    void WaitForNonce() { WaitForState(IInterProcessBase::StateInitialising); }
    // The socket's events run on the I/O threads: wait (in real time, bounded) for their effect.
    void WaitForState(uint32_t state) {
        Time().RunUntil([&] { return m_object->GetState() == state; });
    }
    // A retry that just started a connection: wait (in real time) until it stands and its step time-out
    // is armed, so simulated time moves on only from there.
    void SettleConnection() {
        if (m_object->GetState() == IInterProcessBase::StateConnecting) WaitForNonce();
    }

    // Writes (or, with nullopt, removes) the machine-wide port the service says it listens on.
    static void StorePortInUse(std::optional<int32_t> port) {
        auto machine = flhelper::CreatePlistStorage(flsettings::StorageKindMachine, true);
        ASSERT_NE(machine, nullptr);
        if (port) {
            ASSERT_TRUE(machine->WriteValue(flinterprocessbase::IpcSettings::PortInUseKey, *port, 0));
        } else {
            ASSERT_TRUE(machine->RemoveValue(flinterprocessbase::IpcSettings::PortInUseKey));
        }
        machine->Close();
    }
    std::string PathForPort(uint16_t port) const {
        return flplatform::IpcEndpoint::PathForPort(m_ipcDirectory.Path(), port);
    }

    flinterprocessbase::IpcSecrets::Values m_secrets;
    fltest::TemporaryDirectory m_ipcDirectory;
    flinterprocessbase::IpcSettings m_settings;
    std::shared_ptr<TestInterProcess> m_object;
    std::future<bool> m_connect;
};

TEST_F(InterProcessLifecycleTest, ARunningServiceThatMayNotBeJoinedIsNotTried) {
    fltest::LogCapture log;
    EXPECT_FALSE(m_object->Connect(PortOverride7000, false, true, m_settings));
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    EXPECT_FALSE(log.Contains(LogLevelInfo,
                              L"InterProcessBase::StartTcpCommunicationInternal(): setting "
                              L"m_NetworkConnector to new TCP connector"));
}

TEST_F(InterProcessLifecycleTest, NobodyListeningEndsConnectAfterTheEleventhRetryAndNoAttemptFollows) {
    fltest::LogCapture log;
    StartConnect(true);

    ASSERT_TRUE(AdvanceUntilConnectReturns(std::chrono::milliseconds(250), 200));
    EXPECT_FALSE(m_connect.get());
    const std::string retry = "Retrying TCP communication (failed to connect to service)";
    EXPECT_EQ(11u, Count(log.Text(), retry));

    Time().Advance(std::chrono::seconds(1));
    EXPECT_EQ(11u, Count(log.Text(), retry));
    EXPECT_TRUE(log.Contains(LogLevelWarning, L"Service is running but IPC connection failed"));
}

TEST_F(InterProcessLifecycleTest, StopCommunicationWhileConnectWaitsEndsIt) {
    SilentListener listener(flplatform::IpcEndpoint::PathForPort(m_ipcDirectory.Path(), 7000));
    StartConnect(true);
    WaitForNonce();
    ASSERT_EQ(IInterProcessBase::StateInitialising, m_object->GetState());

    m_object->StopCommunication(1);

    ASSERT_EQ(std::future_status::ready, m_connect.wait_for(std::chrono::seconds(5)));
    EXPECT_FALSE(m_connect.get());
}

TEST_F(InterProcessLifecycleTest, TheStepTimeOutGrowsWhileTheServiceIsKnownToRunAndANewConnectStartsAt4) {
    SilentListener listener(flplatform::IpcEndpoint::PathForPort(m_ipcDirectory.Path(), 7000));
    fltest::LogCapture log;
    const std::string timedOut = "InterProcessBase::HandleTimer: Init-IPC timed out (state: 2";
    // After the fourth retry the fifth time-out gives up, so a second Connect follows on the same object.
    m_object->SetConnectParameter(3);
    StartConnect(true);
    WaitForNonce();

    // Each time-out drops the connection (Reconnect, state 0) and the next attempt follows 250 ms later. The
    // connector in hand tells exactly when a time-out fired: it goes with it.
    const std::vector<int> steps{4, 8, 12, 16, 16};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i]);
        ASSERT_EQ(IInterProcessBase::StateInitialising, m_object->GetState());
        const auto connector = m_object->GetNetworkConnector();
        ASSERT_NE(nullptr, connector);
        Time().Advance(std::chrono::seconds(steps[i]) - std::chrono::milliseconds(1));
        EXPECT_EQ(connector, m_object->GetNetworkConnector()) << "timed out early";
        Time().Advance(std::chrono::milliseconds(1));
        EXPECT_EQ(nullptr, m_object->GetNetworkConnector()) << "no time-out";
        EXPECT_EQ(IInterProcessBase::StateIdle, m_object->GetState());
        if (i + 1 < steps.size()) {
            Time().Advance(std::chrono::milliseconds(250));
            WaitForNonce();
        }
    }
    ASSERT_TRUE(Time().RunUntil([&] { return ConnectReturned(); }));
    EXPECT_FALSE(m_connect.get());
    EXPECT_FALSE(m_object->HookRan("EventConnectFailed"));
    // The log is written by its own thread.
    Time().RunUntil([&] { return Count(log.Text(), timedOut) >= 5; });
    EXPECT_EQ(5u, Count(log.Text(), timedOut));

    // A new Connect starts again at 4 s.
    StartConnect(true);
    WaitForNonce();
    const auto connector = m_object->GetNetworkConnector();
    Time().Advance(std::chrono::seconds(4) - std::chrono::milliseconds(1));
    EXPECT_EQ(connector, m_object->GetNetworkConnector()) << "timed out early";
    Time().Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector()) << "no time-out after 4 s";
}

TEST_F(InterProcessLifecycleTest, WithTwentyRetriesTheOverallTimeOutAbortsAfter180Seconds) {
    SilentListener listener(flplatform::IpcEndpoint::PathForPort(m_ipcDirectory.Path(), 7000));
    fltest::LogCapture log;
    // Ten retries would end the attempt after the twelfth step time-out (170.75 s), before the overall one.
    m_object->SetConnectParameter(20);
    StartConnect(true);
    WaitForNonce();

    // Step time-outs and retries run meanwhile; every new connection is let stand before time moves on.
    const auto lastStep = std::chrono::seconds(180) - std::chrono::milliseconds(250);
    for (std::chrono::milliseconds elapsed{0}; elapsed < lastStep;
         elapsed += std::chrono::milliseconds(250)) {
        Time().Advance(std::chrono::milliseconds(250));
        SettleConnection();
    }
    Time().Advance(std::chrono::milliseconds(249));
    EXPECT_NE(nullptr, m_object->GetNetworkConnector()) << "the attempt ended early";
    EXPECT_FALSE(m_object->HookRan("EventConnectFailed"));
    EXPECT_FALSE(ConnectReturned());

    Time().Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(m_object->HookRan("EventConnectFailed"));
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    ASSERT_TRUE(Time().RunUntil([&] { return ConnectReturned(); }));
    EXPECT_FALSE(m_connect.get());
    EXPECT_EQ(IInterProcessBase::StateIdle, m_object->GetState());

    // Nothing retries afterwards.
    Time().Advance(std::chrono::seconds(20));
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    // Twelve step time-outs (4, 8, 12 and 16 s apart, each followed by a 250 ms retry), then the overall one.
    const std::string timedOut = "InterProcessBase::HandleTimer: Init-IPC timed out (state: 2";
    Time().RunUntil([&] { return Count(log.Text(), timedOut) >= 13; });
    EXPECT_EQ(13u, Count(log.Text(), timedOut));
    EXPECT_TRUE(log.Contains(LogLevelWarning, L"Service is running but IPC connection failed"));
}

TEST_F(InterProcessLifecycleTest, WhenTheServiceIsNotKnownToRunTheFirstStepTimeOutAbortsWithoutRetry) {
    SilentListener listener(flplatform::IpcEndpoint::PathForPort(m_ipcDirectory.Path(), 7000));
    fltest::LogCapture log;
    StartConnect(false);
    WaitForNonce();
    const auto connector = m_object->GetNetworkConnector();

    Time().Advance(std::chrono::seconds(4) - std::chrono::milliseconds(1));
    EXPECT_EQ(connector, m_object->GetNetworkConnector()) << "timed out early";
    EXPECT_FALSE(m_object->HookRan("EventConnectFailed"));
    Time().Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(m_object->HookRan("EventConnectFailed"));
    ASSERT_TRUE(Time().RunUntil([&] { return ConnectReturned(); }));
    EXPECT_FALSE(m_connect.get());

    Time().Advance(std::chrono::seconds(10));
    EXPECT_FALSE(m_object->IsRetrying());
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    Time().RunUntil([&] { return listener.Accepted() >= 1; });
    EXPECT_EQ(1u, listener.Accepted());
    Time().RunUntil([&] { return log.Contains(L"Service status unknown, IPC connection failed"); });
    EXPECT_TRUE(log.Contains(LogLevelWarning, L"Service status unknown, IPC connection failed"));
}

// The step time-out guards only connections that can stall: an intra-process pair never does.
TEST_F(InterProcessLifecycleTest, TheStepTimeOutIsArmedOnlyForNonIntraConnectors) {
    struct Case {
        const char* name;
        ProcessConnector::ProcessConnectorType type;
        bool timesOut;
    };
    const std::vector<Case> cases{
        {"tcp", ProcessConnector::ProcessConnectorType_Tcp, true},
        {"intra", ProcessConnector::ProcessConnectorType_Intra, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        auto connector = std::make_shared<FakeProcessConnector>(c.type, 0);
        m_object->StoreConnector(connector);
        m_object->SetState(IInterProcessBase::StateConnecting);
        const std::size_t waitsBefore = Time().PendingWaits();
        // The connection stands: our nonce goes out and the exchange waits for the service.
        m_object->EventFunctionInternal(connector, ProcessConnector::EventFuncError_None);
        ASSERT_EQ(IInterProcessBase::StateInitialising, m_object->GetState());
        EXPECT_EQ(waitsBefore + (c.timesOut ? 1 : 0), Time().PendingWaits());

        Time().Advance(std::chrono::seconds(4) - std::chrono::milliseconds(1));
        EXPECT_FALSE(m_object->HookRan("EventConnectFailed"));
        Time().Advance(std::chrono::milliseconds(1));
        EXPECT_EQ(c.timesOut, m_object->HookRan("EventConnectFailed"));
        Time().Advance(std::chrono::seconds(200));
        EXPECT_EQ(c.timesOut, m_object->HookRan("EventConnectFailed"));
        EXPECT_EQ(c.timesOut, m_object->GetNetworkConnector() == nullptr);
        if (!c.timesOut) {
            EXPECT_EQ(IInterProcessBase::StateInitialising, m_object->GetState());
            EXPECT_TRUE(connector->CloseEvents().empty());
        }
        m_object->StopCommunication(1);
    }
}

TEST_F(InterProcessLifecycleTest, ConnectorEvents) {
    struct Case {
        const char* name;
        uint32_t state;
        bool reasonRecorded;
        ProcessConnector::EventFuncError event;
        std::wstring line;
        int level;
        bool readFailedHook;
        bool dropped;
        bool connectionLost;
    };
    const std::wstring prefix = L"InterProcessBase::EventFunctionInternal(): ";
    const std::vector<Case> cases{
        {"closed without a reason", 2, false, ProcessConnector::EventFuncError_Closed, L"", 0, false, true,
         false},
        {"closed with a reason", 3, true, ProcessConnector::EventFuncError_Closed,
         prefix + L"IPC-Connection Closed", LogLevelInfo, false, true, true},
        {"read failed", 3, false, ProcessConnector::EventFuncError_ReadFailed,
         prefix + L"IPC-Connection EventReadFailed", LogLevelError, true, false, true},
        {"broken after initialisation", 3, false, ProcessConnector::EventFuncError_ConnectionBroken,
         prefix + L"DoRetry: EventReadFailed", LogLevelError, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fltest::LogCapture log;
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        auto connector =
            std::make_shared<FakeProcessConnector>(ProcessConnector::ProcessConnectorType_Tcp, 2);
        m_object->StoreConnector(connector);
        m_object->SetState(c.state);
        int lost = 0;
        const flstd::SignalConnection lostConnection =
            m_object->ConnectionLostSignal().Connect([&] { ++lost; });
        if (c.reasonRecorded) {
            // A received terminate records a reason (TerminatedByNetwork).
            m_object->ProcessCommand(std::make_shared<flhelper::BCommand>(12, 1));
        }

        m_object->EventFunctionInternal(connector, c.event);

        if (!c.line.empty()) {
            EXPECT_TRUE(log.Contains(c.level, c.line));
        }
        EXPECT_EQ(c.readFailedHook, m_object->HookRan("EventReadFailed"));
        EXPECT_EQ(c.dropped, m_object->GetNetworkConnector() == nullptr);
        EXPECT_EQ(c.connectionLost ? 1 : 0, lost);
        if (c.dropped) {
            EXPECT_EQ(IInterProcessBase::StateIdle, m_object->GetState());
        }
        m_object->StopCommunication(1);
    }
}

// An agent follows the service to the port it moved to; any other process keeps the port it connected to.
TEST_F(InterProcessLifecycleTest, ABrokenConnectionBeforeInitialisationReconnectsOnThePortAnAgentReadsAgain) {
    struct Case {
        const char* name;
        bool agent;
        std::size_t acceptedOn6039;
        std::size_t acceptedOn7000;
    };
    const std::vector<Case> cases{
        {"agent", true, 1, 1},
        {"not an agent", false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorePortInUse(std::nullopt);
        SilentListener on6039(PathForPort(6039));
        SilentListener on7000(PathForPort(7000));
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        m_object->SetAgentModeForTests(c.agent);
        StartConnect(true, 0);
        WaitForNonce();
        // The listener counts on its own thread.
        ASSERT_TRUE(Time().RunUntil([&] { return on6039.Accepted() == 1; }));

        StorePortInUse(7000);
        m_object->EventFunctionInternal(m_object->GetNetworkConnector(),
                                        ProcessConnector::EventFuncError_ConnectionBroken);
        EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
        EXPECT_EQ(IInterProcessBase::StateIdle, m_object->GetState());
        Time().Advance(std::chrono::milliseconds(250));
        WaitForNonce();
        Time().RunUntil([&] { return on6039.Accepted() + on7000.Accepted() == 2; });

        EXPECT_EQ(c.acceptedOn6039, on6039.Accepted());
        EXPECT_EQ(c.acceptedOn7000, on7000.Accepted());
        EXPECT_FALSE(m_object->HookRan("EventReadFailed"));
        m_object->StopCommunication(1);
        ASSERT_TRUE(Time().RunUntil([&] { return ConnectReturned(); }));
        EXPECT_FALSE(m_connect.get());
    }
}

TEST_F(InterProcessLifecycleTest, AClosedConnectionWithoutAReasonRetriesAfter250Milliseconds) {
    fltest::LogCapture log;
    auto connector = std::make_shared<FakeProcessConnector>(ProcessConnector::ProcessConnectorType_Tcp, 2);
    m_object->StoreConnector(connector);
    m_object->SetState(IInterProcessBase::StateInitialising);

    m_object->EventFunctionInternal(connector, ProcessConnector::EventFuncError_Closed);
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    Time().Advance(std::chrono::milliseconds(249));
    EXPECT_EQ(nullptr, m_object->GetNetworkConnector());
    Time().Advance(std::chrono::milliseconds(1));
    Time().RunUntil([&] { return m_object->IsRetrying(); });
    EXPECT_TRUE(m_object->IsRetrying());
    EXPECT_TRUE(log.Contains(LogLevelWarning,
                             L"InterProcessBase::HandleRetryTimer(): Retrying TCP communication "
                             L"(failed to connect to service)"));
}

TEST_F(InterProcessLifecycleTest, AnEventOfAStaleConnectorIsLoggedAndHandled) {
    fltest::LogCapture log;
    auto stale = std::make_shared<FakeProcessConnector>(ProcessConnector::ProcessConnectorType_Tcp, 2);
    auto current = std::make_shared<FakeProcessConnector>(ProcessConnector::ProcessConnectorType_Tcp, 2);
    m_object->StoreConnector(current);
    m_object->SetState(IInterProcessBase::StateInitialised);

    m_object->EventFunctionInternal(stale, ProcessConnector::EventFuncError_ReadFailed);

    EXPECT_TRUE(log.Contains(LogLevelWarning,
                             L"InterProcessBase::EventFunctionInternal(): processConnector no longer valid"));
    EXPECT_TRUE(m_object->HookRan("EventReadFailed"));
}

TEST_F(InterProcessLifecycleTest, TheScriptedServiceOverTheLocalSocketBringsTheChannelToState3) {
    fltest::ScriptedIpcService::Script script;
    script.secrets = m_secrets;
    script.runningMask = 0x3;
    fltest::ScriptedIpcService service(script);
    service.Listen(7000);
    m_object->RouteInitResponses(true);

    StartConnect(true);

    ASSERT_EQ(std::future_status::ready, m_connect.wait_for(std::chrono::seconds(10)));
    EXPECT_TRUE(m_connect.get());
    EXPECT_EQ(IInterProcessBase::StateInitialised, m_object->GetState());
    EXPECT_TRUE(m_object->HasRunningProcess(IInterProcessBase::ServiceProcessType));

    // Commands now go out at once.
    flhelper::BCommand command(5, 2);
    m_object->SendCommand(command, IInterProcessBase::ServiceProcessType, {}, 0, false);
    EXPECT_TRUE(Time().RunUntil([&] {
        const auto received = service.ReceivedCommands();
        return std::any_of(received.begin(), received.end(), [](const auto& entry) {
            return entry.command && entry.command->GetCommandClass() == 2 &&
                   entry.command->GetCommandType() == 5;
        });
    })) << "the service never received the command";
}

TEST_F(InterProcessLifecycleTest, StopInState3SendsTheDisconnectFailsCallbacksAndStopsTheTimers) {
    m_object->SetStopWaitForTests(boost::posix_time::milliseconds(0));
    auto connector = std::make_shared<FakeProcessConnector>(ProcessConnector::ProcessConnectorType_Tcp, 2);
    m_object->StoreConnector(connector);
    m_object->SetState(IInterProcessBase::StateInitialised);
    auto results = std::make_shared<std::vector<uint8_t>>();
    flhelper::BCommand command(5, 2);
    m_object->SendCommand(
        command, IInterProcessBase::ServiceProcessType,
        [results](const flhelper::BCommand&, uint8_t result) { results->push_back(result); }, 60, false);
    // A closed connection without a reason would retry in 250 ms.
    m_object->Reconnect();
    m_object->StoreConnector(connector);
    m_object->SetState(IInterProcessBase::StateInitialised);

    m_object->ShutdownCommunication(3);

    EXPECT_EQ(std::vector<uint8_t>{IInterProcessBase::ResultFailed}, *results);
    const auto sent = connector->Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(22, sent.back().GetCommandType());
    EXPECT_EQ(3u, sent.back().GetParamUInt32(1).second);
    EXPECT_TRUE(m_object->HookRan("OnShutdownIPC"));
    // The connector stays until its closing drops it; no retry comes.
    EXPECT_EQ(connector, m_object->GetNetworkConnector());
    Time().Advance(std::chrono::seconds(200));
    EXPECT_FALSE(m_object->IsRetrying());
    EXPECT_EQ(connector, m_object->GetNetworkConnector());
}

TEST_F(InterProcessLifecycleTest, ShutdownIPCRunsOnceAfterAFinalShutdown) {
    struct Case {
        const char* name;
        bool firstFinal;
        long shutdowns;
    };
    const std::vector<Case> cases{
        {"after a final shutdown", true, 1},
        {"after one that was not final", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fltest::LogCapture log;
        m_object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        flinterprocessbase::InterProcessHolder::Set(m_object);
        flinterprocessbase::InterProcessBase::ResetShutdownForTests();

        m_object->ShutdownIPC(1, c.firstFinal);
        m_object->ShutdownIPC(1, true);

        EXPECT_TRUE(log.Contains(LogLevelInfo, L"InterProcessBase::ShutdownIPC: Shutdown IPC"));
        const auto hooks = m_object->Hooks();
        EXPECT_EQ(c.shutdowns, std::count(hooks.begin(), hooks.end(), "OnShutdownIPC"));
        flinterprocessbase::InterProcessHolder::ResetForTests();
        flinterprocessbase::InterProcessBase::ResetShutdownForTests();
    }
}

TEST_F(InterProcessLifecycleTest, ShutdownIPCDuringAnotherShutdownReturnsAtOnce) {
    auto object =
        std::make_shared<HeldShutdownInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
    m_object = object;
    flinterprocessbase::InterProcessHolder::Set(m_object);
    flinterprocessbase::InterProcessBase::ResetShutdownForTests();
    // Not final: a second call that waited for it would shut down again.
    auto first = std::async(std::launch::async, [object] { object->ShutdownIPC(1, false); });
    // Whatever fails below, the held shutdown ends before its future is waited for.
    struct ReleaseAtExit {
        HeldShutdownInterProcess& held;
        ~ReleaseAtExit() { held.Release(); }
    } releaseAtExit{*object};
    ASSERT_TRUE(Time().RunUntil([&] { return object->InShutdown(); }));

    auto second = std::async(std::launch::async, [object] { object->ShutdownIPC(2, false); });
    const bool returned = Time().RunUntil(
        [&] { return second.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; });
    const bool firstStillRunning = first.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready;
    object->Release();
    first.wait();
    second.wait();

    EXPECT_TRUE(returned) << "the second shutdown waited for the first";
    EXPECT_TRUE(firstStillRunning);
    const auto hooks = object->Hooks();
    EXPECT_EQ(1, std::count(hooks.begin(), hooks.end(), "OnShutdownIPC"));
    flinterprocessbase::InterProcessHolder::ResetForTests();
    flinterprocessbase::InterProcessBase::ResetShutdownForTests();
}

TEST_F(InterProcessLifecycleTest, DestroyedHoldingAConnectorIsReported) {
    fltest::LogCapture log;
    auto connector = std::make_shared<FakeProcessConnector>(ProcessConnector::ProcessConnectorType_Tcp, 2);
    auto object = std::make_shared<TestInterProcess>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
    object->StoreConnector(connector);

    object.reset();

    EXPECT_TRUE(log.Contains(LogLevelCritical, L"IPC deleted without calling ShutdownIPC"));
    EXPECT_EQ(std::vector<ProcessConnector::EventFuncError>{ProcessConnector::EventFuncError_None},
              connector->CloseEvents());
}

}  // namespace
