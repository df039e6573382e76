#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"
#include "Core/InterProcess/Network/HubFixture.h"
#include "Core/Network/KeepAlive/RecordingKeepAlive.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"

namespace {

using flnetwork::InterProcessNetwork;
using fltest::HubTestPeer;
using testing::_;

constexpr uint32_t Invalid = 0xFFFFFFFF;

// A service-side handler that keeps what it is handed.
class RecordingHandler : public flinterprocessbase::INetworkIPCCommandHandler {
public:
    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector>) override {
        std::lock_guard lock(mutex);
        commands.push_back(*command);
        return true;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return commands.size();
    }
    std::mutex mutex;
    std::vector<flhelper::BCommand> commands;
};

class InterProcessNetworkTest : public fltest::HubFixture {};

// ---- Authentication ----

TEST_F(InterProcessNetworkTest, AnythingButIPCAuthOnANewConnectionFailsItAndEndsTheBatch) {
    fltest::LogCapture log;
    HubTestPeer& peer = NewPeer();
    peer.Send(1, 1, 1u);
    peer.Send(1, 45, std::nullopt,
              [](flhelper::BCommand& c) { c.AddParamByteArray(9, flstd::ByteArrayWrapper(16)); });
    ASSERT_TRUE(Eventually([&] { return ServerSide(0) && ServerSide(0)->GetIPCAuthStatus() == 3; }));
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"InterProcessNetwork::HandleIpcAuthenticationCommand expected "
                             L"Control_IPCAuth, received CC=1 CT=1"));
    EXPECT_TRUE(peer.ReceivedOf(1, 45).empty());
}

TEST_F(InterProcessNetworkTest, WrongDigestFailsTheConnection) {
    fltest::LogCapture log;
    HubTestPeer& peer = NewPeer();
    EXPECT_TRUE(peer.Authenticate(secrets, false));
    ASSERT_TRUE(Eventually([&] { return ServerSide(0)->GetIPCAuthStatus() == 3; }));
    EXPECT_TRUE(log.Contains(LogLevelError, L"InterProcessNetwork::Received_IPCAuth() invalid response"));
}

TEST_F(InterProcessNetworkTest, RightSecretsAuthenticateBothWays) {
    HubTestPeer& peer = NewPeer();
    EXPECT_TRUE(peer.Authenticate(secrets));
    ASSERT_TRUE(Eventually([&] { return ServerSide(0)->GetIPCAuthStatus() == 2; }));
    EXPECT_TRUE(peer.Sync());
}

// ---- Routing ----

TEST_F(InterProcessNetworkTest, CommandWithoutDestinationIsNeitherHandledNorForwarded) {
    const auto handler = std::make_shared<RecordingHandler>();
    hub->RegisterCommandHandler(5, {1}, {4, handler});
    HubTestPeer& gui = Join(2, 100, 7);
    HubTestPeer& other = Join(4, 101, 7);
    other.Send(5, 1, std::nullopt);
    other.Send(1, 53, std::nullopt);
    ASSERT_TRUE(other.Sync());
    ASSERT_TRUE(gui.Sync());
    EXPECT_EQ(handler->Count(), 0u);
    EXPECT_TRUE(gui.ReceivedOf(5, 1).empty());
    EXPECT_EQ(other.ReceivedOf(1, 53).size(), 2u);  // only the answers to the two syncs
}

TEST_F(InterProcessNetworkTest, CommandFromUninitialisedProcessIsForwardedOnceItsSessionIsKnown) {
    fltest::LogCapture log;
    const auto handler = std::make_shared<RecordingHandler>();
    hub->RegisterCommandHandler(5, {1}, {4, handler});
    HubTestPeer& gui = Join(2, 100, 7);

    HubTestPeer& newcomer = NewPeer();
    ASSERT_TRUE(newcomer.Authenticate(secrets));
    newcomer.Send(5, 1, 1u | 2u);
    ASSERT_TRUE(newcomer.Sync());
    EXPECT_EQ(handler->Count(), 1u);
    EXPECT_TRUE(log.Contains(LogLevelWarning,
                             L"InterProcessNetwork::HandleCommand: Could not send to target because "
                             L"session ID is unknown: CC=5 CT=1"));

    // Control_InitIPC with mask 1 | 2 sets the session while it is handled, so it reaches the process too.
    flhelper::BCommand initIpc = HubTestPeer::InitCommand(4, 101, 7);
    initIpc.AddParamUInt32(253, 1u | 2u);
    newcomer.Send(initIpc);
    EXPECT_TRUE(gui.WaitFor(1, 1).has_value());
    EXPECT_TRUE(gui.ReceivedOf(5, 1).empty());
}

TEST_F(InterProcessNetworkTest, SendToTheInvalidSessionReachesEveryEstablishedProcessOfTheMask) {
    HubTestPeer& gui = Join(2, 100, 7);
    HubTestPeer& helper = Join(4, 101, 8);
    HubTestPeer& external = Join(8, 102, 8);
    flhelper::BCommand command(9, 5);
    EXPECT_TRUE(hub->SendCommand(command, 2 | 4, Invalid, false));
    EXPECT_TRUE(gui.WaitFor(5, 9).has_value());
    EXPECT_TRUE(helper.WaitFor(5, 9).has_value());
    ASSERT_TRUE(external.Sync());
    EXPECT_TRUE(external.ReceivedOf(5, 9).empty());
    EXPECT_NE(command.GetParamUInt32(255).second, 0u);
}

// ---- Control commands ----

TEST_F(InterProcessNetworkTest, PasswordProtectedSettingChangeNeedsTheOptionsPassword) {
    const flstd::ByteArrayWrapper salt(reinterpret_cast<const uint8_t*>("0123456789abcdef"), 16);
    const flstd::ByteArrayWrapper hash =
        flencrypt::PasswordHashPBKDF2::HashPassword("secret", salt, 1000, 64).ToBytes();
    ON_CALL(*settings, GetPropertyAttribute(std::wstring(L"Protected")))
        .WillByDefault(testing::Return(0x10000));
    ON_CALL(*settings, GetByteArray(std::wstring(L"OptionsPasswordHash")))
        .WillByDefault(testing::Return(hash.ToByteArrayTuple()));
    HubTestPeer& gui = Join(2, 100, 7);
    const auto change = [&](const std::string& password) {
        gui.Send(1, 3, 1u, [&](flhelper::BCommand& c) {
            c.AddParamString(1, L"Protected");
            flhelper::AddParamAny(c, 2, flsettings::SettingValue(int32_t{5}), 5);
            flhelper::AddParamAny(c, 4, flsettings::SettingValue(int32_t{4}), 6);
            c.AddParamNarrowString(7, password);
        });
        ASSERT_TRUE(gui.Sync());
    };

    fltest::LogCapture log;
    EXPECT_CALL(*settings, SetRemoteableValue(_, _, _)).Times(0);
    change("wrong");
    EXPECT_TRUE(log.Contains(
        LogLevelError,
        L"InterprocessNetwork::ProcessControlCommand: Unauthenticated option change, discarding..."));
    testing::Mock::VerifyAndClearExpectations(settings.get());

    EXPECT_CALL(*settings,
                SetRemoteableValue(std::wstring(L"Protected"), flsettings::SettingValue(int32_t{4}),
                                   flsettings::SettingValue(int32_t{5})));
    change("secret");
}

TEST_F(InterProcessNetworkTest, PingIsAnsweredOnlyWithoutParameterOne) {
    HubTestPeer& gui = Join(2, 100, 7);
    gui.Send(1, 53, 1u, [](flhelper::BCommand& c) { c.AddParamBool(1, true); });
    gui.ClearReceived();
    gui.Send(1, 53, 1u);
    const auto answer = gui.WaitFor(1, 53);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->GetParamBool(1).second);
    EXPECT_TRUE(answer->HasParam(250));
    ASSERT_TRUE(gui.Sync());
    EXPECT_EQ(gui.ReceivedOf(1, 53).size(), 2u);  // the two answers to parameter-less pings
}

TEST_F(InterProcessNetworkTest, SendAllMachineSettingsReachesEveryProcessBeforeTheAnswer) {
    flnetwork::SetMachineSettings(NewSettings());
    HubTestPeer& gui = Join(2, 100, 7);
    HubTestPeer& helper = Join(4, 101, 7);
    gui.ClearReceived();
    helper.ClearReceived();
    gui.Send(1, 35, 1u);
    const auto answer = gui.WaitFor(1, 35);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetParamCount(), 3u);  // class, id and the answered id: an empty answer
    const auto received = gui.Received();
    ASSERT_GE(received.size(), 2u);
    EXPECT_NE(received.front().GetCommandType(), 35);  // the settings came first
    EXPECT_TRUE(Eventually([&] { return !helper.Received().empty(); }));
}

TEST_F(InterProcessNetworkTest, KeepAliveControlTypesReachTheirServices) {
    fltest::RecordingKeepAlive keepAlive(calls);
    struct Listener : InterProcessNetwork::ReconnectListener {
        explicit Listener(fltest::CallLog& log) : log(log) {}
        void OnReconnectRequested() override { log.Add("listener"); }
        fltest::CallLog& log;
    };
    const auto listener = std::make_shared<Listener>(calls);
    hub->SetReconnectListener(listener);
    HubTestPeer& gui = Join(2, 100, 7);
    calls.Clear();
    gui.Send(1, 11, 1u, [](flhelper::BCommand& c) {
        c.AddParamInt32(1, 123456);
        c.AddParamUInt32(2, 7);
    });
    gui.Send(1, 23, 1u, [](flhelper::BCommand& c) { c.AddParamUInt8(1, 42); });
    gui.Send(1, 30, 1u);
    gui.Send(1, 30, 1u, [](flhelper::BCommand& c) { c.AddParamBool(1, false); });
    gui.Send(1, 30, 1u, [](flhelper::BCommand& c) { c.AddParamBool(1, true); });
    ASSERT_TRUE(gui.Sync());
    EXPECT_EQ(calls.Entries(), (std::vector<std::string>{
                                   "InvitationTextStore::Remove 123456 7", "HandleMasterOptionChange 42",
                                   "CKeepAliveClientClient::Reconnect", "CKeepAliveClientClient::Reconnect",
                                   "CKeepAliveClientClient::Reconnect", "listener"}));
}

// ---- Pending queues ----

TEST_F(InterProcessNetworkTest, QueuedCommandsReachAProcessInOrderBeforeTheRegistrarHears) {
    flhelper::BCommand first(1, 5);
    flhelper::BCommand second(2, 5);
    EXPECT_FALSE(hub->SendCommand(first, 2, 7, false));
    EXPECT_FALSE(hub->SendCommand(second, 2, 7, false));
    HubTestPeer& gui = Join(2, 100, 7, false);
    ASSERT_TRUE(gui.Sync());
    EXPECT_TRUE(gui.ReceivedOf(5, 1).empty());
    gui.Send(1, 60, 1u);
    ASSERT_TRUE(gui.WaitFor(5, 2).has_value());
    std::vector<int> order;
    for (const auto& command : gui.Received()) {
        if (command.GetCommandClass() == 5) order.push_back(command.GetCommandType());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_TRUE(Eventually([&] { return calls.Contains("connected 2"); }));
    EXPECT_EQ(tracker->bytesSentWhenConnected, ServerSide(0)->GetBytesSent());
}

TEST_F(InterProcessNetworkTest, OneCommandForTwoWaitingProcessesIsOneEntry) {
    flhelper::BCommand opener(1, 5);
    EXPECT_FALSE(hub->SendCommand(opener, 8, 7, false));  // the session now has a queue
    HubTestPeer& gui = Join(2, 100, 7, false);
    HubTestPeer& helper = Join(4, 101, 7, false);
    flhelper::BCommand command(2, 5);
    EXPECT_TRUE(hub->SendCommand(command, 2 | 4, 7, false));
    EXPECT_EQ(hub->GetQueuedMasksForTests(7), (std::vector<uint32_t>{8, 2 | 4}));
    gui.Send(1, 60, 1u);
    helper.Send(1, 60, 1u);
    EXPECT_TRUE(gui.WaitFor(5, 2).has_value());
    EXPECT_TRUE(helper.WaitFor(5, 2).has_value());
    EXPECT_EQ(hub->GetQueuedMasksForTests(7), (std::vector<uint32_t>{8}));
}

TEST_F(InterProcessNetworkTest, QueueWarnsAtEachDoublingAndDropsTheOldestPastItsLimit) {
    fltest::LogCapture log;
    for (int i = 0; i < 513; ++i) {
        flhelper::BCommand command(1, 5);
        command.AddParamInt32(1, i);
        hub->SendCommand(command, 8, 9, false);
    }
    EXPECT_EQ(log.Count(L"Warning send queue size:"), 3u);
    EXPECT_TRUE(log.Contains(LogLevelInfo, L"Warning send queue size:513, sessionID = 9, destination = 8"));

    for (int i = 513; i < 4097; ++i) {
        flhelper::BCommand command(1, 5);
        command.AddParamInt32(1, i);
        hub->SendCommand(command, 8, 9, false);
    }
    EXPECT_EQ(
        log.Count(
            L"InterProcessNetwork::QueueCommandForSession: queue full, dropped CC=5 CT=1 sessionID = 9"),
        1u);
    EXPECT_EQ(hub->GetQueuedMasksForTests(9).size(), InterProcessNetwork::MaxQueuedCommandsPerSession);
}

// ---- Termination memory ----

TEST_F(InterProcessNetworkTest, ProcessAskedToTerminateWhileAbsentIsTerminatedWithinSixtySeconds) {
    struct Row {
        int seconds;
        bool terminated;
    };
    int32_t pid = 500;
    for (const Row& row : {Row{59, true}, Row{60, false}}) {
        SCOPED_TRACE(row.seconds);
        calls.Clear();
        ++pid;
        hub->TerminateProcessInSession(7, 2, pid, 1);
        Time().Advance(std::chrono::seconds(row.seconds));
        HubTestPeer& gui = Join(2, pid, 7, false);
        gui.Send(1, 60, 1u);
        ASSERT_TRUE(gui.Sync());
        EXPECT_EQ(!gui.ReceivedOf(1, 12).empty(), row.terminated);
        EXPECT_EQ(calls.Contains("connected 2"), !row.terminated);

        // Either way the entry is gone.
        gui.ClearReceived();
        gui.Send(1, 60, 1u);
        ASSERT_TRUE(gui.Sync());
        EXPECT_TRUE(gui.ReceivedOf(1, 12).empty());
    }
}

// ---- Disconnects ----

TEST_F(InterProcessNetworkTest, DepartureIsReportedWithItsReason) {
    struct Row {
        const char* name;
        flprocessconnector::IProcessConnector::EventFuncError event;
        bool terminateRequested;
        uint32_t reason;
        const wchar_t* text;
    };
    using E = flprocessconnector::IProcessConnector;
    int32_t pid = 600;
    for (const Row& row :
         {Row{"closed", E::EventFuncError_Closed, false, 5, L"ConnectionClosed"},
          Row{"read failed", E::EventFuncError_ReadFailed, false, 6, L"ReadFailed"},
          Row{"read failed after terminate", E::EventFuncError_ReadFailed, true, 5, L"ConnectionClosed"}}) {
        SCOPED_TRACE(row.name);
        calls.Clear();
        const uint32_t session = static_cast<uint32_t>(pid);
        HubTestPeer& gui = Join(2, ++pid, session);
        HubTestPeer& helper = Join(4, ++pid, session);
        const std::size_t helperIndex = hub->GetAllConnections().size() - 1;
        const auto helperConnection = ServerSide(helperIndex);
        if (row.terminateRequested) hub->TerminateProcessInSession(session, 4, 0, 1);
        helperConnection->CloseConnection(row.event);

        const auto notice = gui.WaitFor(1, 22);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->GetParamUInt32(1).second, row.reason);
        EXPECT_EQ(notice->GetParamString(7).second, row.text);
        EXPECT_EQ(notice->GetParamInt32(2).second, 4);
        ASSERT_TRUE(
            Eventually([&] { return calls.Contains("disconnected 4 " + std::to_string(row.reason)); }));

        flhelper::BCommand later(1, 5);
        EXPECT_FALSE(hub->SendCommand(later, 4, session, false));  // queued: the pair is no longer ready
        (void)helper;
    }
}

TEST_F(InterProcessNetworkTest, ATwinsDepartureLeavesTheOtherProcessOfItsTypeReady) {
    flhelper::BCommand opener(1, 5);
    EXPECT_FALSE(hub->SendCommand(opener, 8, 9, false));  // the session now has a queue
    Join(4, 200, 9);
    HubTestPeer& second = Join(4, 201, 9);
    ServerSide(0)->CloseConnection(flprocessconnector::IProcessConnector::EventFuncError_Closed);
    ASSERT_TRUE(Eventually([&] { return calls.Contains("disconnected 4 5"); }));

    // The second process of the type announced itself and stays ready: it gets the command at once.
    flhelper::BCommand command(2, 5);
    EXPECT_TRUE(hub->SendCommand(command, 4, 9, false));
    EXPECT_TRUE(second.WaitFor(5, 2).has_value());
    EXPECT_EQ(hub->GetQueuedMasksForTests(9), (std::vector<uint32_t>{8}));
}

}  // namespace
