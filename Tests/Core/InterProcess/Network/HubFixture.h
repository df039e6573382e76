#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Network/DefaultProcessConnectionTracker.h"
#include "Core/InterProcess/Network/HubTestPeer.h"
#include "Core/InterProcess/Network/InterProcessNetwork.h"
#include "Core/InterProcess/Network/IntraIpcConnectionHandler.h"
#include "Core/InterProcess/Network/IpcDisconnectReasonManipulationRegistrar.h"
#include "Core/InterProcess/Network/IpcInitConnectionDarwin.h"
#include "Core/InterProcess/Network/IpcProcessConnectionRegistrar.h"
#include "Core/InterProcess/Network/SessionStateProvider.h"
#include "Core/InterProcess/ProcessConnector/ConnectedProcessInfo.h"
#include "Core/InterProcess/ProcessConnector/ConnectedProcessInfoExtended.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Core/Settings/MachineSettings/MachineSettingsFixture.h"
#include "Core/Settings/MockSettings.h"
#include "Support/LogCapture.h"
#include "Support/SimulatedClock.h"

namespace fltest {

// Records the three process events as "connected <type>", "requested <type>", "disconnected <type> <reason>"
// and, for a connection, how many bytes the hub had sent to that process by then.
class RecordingTracker : public flnetwork::DefaultProcessConnectionTracker {
public:
    explicit RecordingTracker(CallLog& log) : m_log(log) {}
    void ProcessConnected(const flprocessconnector::ConnectedProcessInfo& info,
                          const flprocessconnector::ConnectedProcessInfoExtended& extended) override {
        {
            // Each connection's commands arrive on their own strand, so two processes may connect at once.
            std::lock_guard lock(m_recordMutex);
            lastExtended = extended;
            bytesSentWhenConnected = info.connector ? info.connector->GetBytesSent() : 0;
        }
        m_log.Add("connected " + std::to_string(info.processType));
    }
    void ProcessConnectionRequested(const flprocessconnector::ConnectedProcessInfo& info) override {
        m_log.Add("requested " + std::to_string(info.processType));
    }
    void ProcessDisconnected(const flprocessconnector::ConnectedProcessInfo& info, uint32_t reason) override {
        m_log.Add("disconnected " + std::to_string(info.processType) + " " + std::to_string(reason));
    }

    // Written under m_recordMutex before the log entry; a test reads them once the log shows the
    // connection it waits for (the log's lock orders that read after the write).
    flprocessconnector::ConnectedProcessInfoExtended lastExtended;
    uint64_t bytesSentWhenConnected = 0;

private:
    std::mutex m_recordMutex;
    CallLog& m_log;
};

// An initialisation handler that counts its manager-statistics events instead of sending them.
class CountingInitConnection : public flnetwork::IpcInitConnectionDarwin {
public:
    static std::shared_ptr<CountingInitConnection> Create(
        std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub,
        std::shared_ptr<flnetwork::IProcessConnectionRegistrar> registrar,
        std::shared_ptr<flnetwork::SessionStateProvider> provider, flversion::BuildVersion version) {
        std::shared_ptr<CountingInitConnection> handler(new CountingInitConnection(
            nullptr, std::move(hub), std::move(registrar), std::move(provider), std::move(version)));
        handler->RegisterWithHub();
        return handler;
    }
    int statisticsEvents = 0;

protected:
    using IpcInitConnectionDarwin::IpcInitConnectionDarwin;
    void SendManagerStatisticsEvent() override { ++statisticsEvents; }
};

// The hub of a service of version 15.8.3 with its intra-process handler, started, the initialisation
// handler registered and a recording tracker; peers join through the handler's connector server.
class HubFixture : public MachineSettingsFixture {
protected:
    void SetUp() override {
        MachineSettingsFixture::SetUp();
        flversion::SetEditionId(MeetingJoinEdition);
        for (std::size_t i = 0; i < secrets.answer.size(); ++i) {
            secrets.answer[i] = static_cast<uint8_t>(i + 1);
            secrets.check[i] = static_cast<uint8_t>(0xA0 + i);
        }
        flinterprocessbase::IpcSecrets::SetForTests(secrets);
        flnetwork::InterProcessNetwork::ResetQueueWarningThresholdForTests();
        reasons = std::make_shared<flnetwork::IpcDisconnectReasonManipulationRegistrar>();
        registrar = std::make_shared<flnetwork::IpcProcessConnectionRegistrar>(reasons);
        tracker = std::make_shared<RecordingTracker>(calls);
        registrar->RegisterTracker(tracker);
        intra = flnetwork::IntraIpcConnectionHandler::Create();
        hub = flnetwork::InterProcessNetwork::Create(settings, registrar, nullptr, nullptr, intra);
        init = CountingInitConnection::Create(hub, registrar, provider, Version());
        hub->Start();
    }
    void TearDown() override {
        hub->Stop();
        peers.clear();
        init.reset();
        hub.reset();
        flinterprocessbase::IpcSecrets::SetForTests(std::nullopt);
        MachineSettingsFixture::TearDown();
    }

    static constexpr uint32_t MeetingJoinEdition = 10;
    static flversion::BuildVersion Version() { return flversion::BuildVersion(15, 8, 3, L"", ""); }

    HubTestPeer& NewPeer() {
        peers.push_back(std::make_unique<HubTestPeer>(intra->GetServer()));
        return *peers.back();
    }

    // A peer that authenticated, introduced itself and (unless `connected` is false) reported
    // Control_IPC_Connected.
    HubTestPeer& Join(uint32_t processType, int32_t processId, uint32_t osSession, bool connected = true) {
        HubTestPeer& peer = NewPeer();
        EXPECT_TRUE(peer.Authenticate(secrets));
        peer.Send(HubTestPeer::InitCommand(processType, processId, osSession));
        EXPECT_TRUE(peer.WaitFor(1, 2).has_value());
        if (connected) {
            peer.Send(1, 60, 1u);
            EXPECT_TRUE(peer.Sync());
        }
        return peer;
    }

    // The hub's end of the n-th connection made.
    std::shared_ptr<flprocessconnector::ProcessConnector> ServerSide(std::size_t index) {
        const auto connections = hub->GetAllConnections();
        return index < connections.size() ? connections[index] : nullptr;
    }

    // Waits (for the I/O service's workers) until the condition holds.
    template <class Condition>
    static bool Eventually(Condition condition) {
        return fltest::SimulatedClock::Installed()->RunUntil(condition, HubTestPeer::WaitLimit);
    }

    CallLog calls;
    flinterprocessbase::IpcSecrets::Values secrets;
    std::shared_ptr<testing::NiceMock<MockSettings>> settings =
        std::make_shared<testing::NiceMock<MockSettings>>();
    std::shared_ptr<flnetwork::SessionStateProvider> provider;
    std::shared_ptr<flnetwork::IpcDisconnectReasonManipulationRegistrar> reasons;
    std::shared_ptr<flnetwork::IpcProcessConnectionRegistrar> registrar;
    std::shared_ptr<RecordingTracker> tracker;
    std::shared_ptr<flnetwork::IntraIpcConnectionHandler> intra;
    std::shared_ptr<flnetwork::InterProcessNetwork> hub;
    std::shared_ptr<CountingInitConnection> init;
    std::vector<std::unique_ptr<HubTestPeer>> peers;
};

}  // namespace fltest
