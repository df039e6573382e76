#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Core/InterProcess/Base/CommandDispatcher.h"
#include "Core/InterProcess/Network/IInterProcessNetwork.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flsettings {
class ISettings;
}

namespace flnetwork {

class IIpcConnectionHandler;
class IProcessConnectionRegistrar;

// The service-side hub of the inter-process channel: it owns the connection handlers, authenticates every
// connection with the nonce exchange, routes each received command to the other processes of the sender's
// OS session by destination mask, hands commands for the service to the per-class dispatchers, keeps
// pending queues for processes that are not ready yet and remembers processes asked to terminate before
// they connected.
//
// Always owned by a shared pointer (Create). Handlers register before Start. Connection events arrive on
// the connectors' strands; the terminated-process table and the pending queues have a lock each.
class InterProcessNetwork : public flinterprocessbase::IInterProcessNetwork,
                            public std::enable_shared_from_this<InterProcessNetwork> {
public:
    using HandlerPtr = std::shared_ptr<IIpcConnectionHandler>;

    // Told when a process asks the keep-alive client to reconnect with parameter 1 = true.
    class ReconnectListener {
    public:
        virtual ~ReconnectListener() = default;
        virtual void OnReconnectRequested() = 0;
    };

    // The most entries one session's pending queue holds; past it the oldest entry is dropped.
    static constexpr std::size_t MaxQueuedCommandsPerSession = 4096;
    // How long a termination requested for an absent process stays in force, in seconds.
    static constexpr uint32_t TerminationMemorySeconds = 60;

    // The IPC secrets are those of the installation (IpcSecrets::Get), copied now.
    static std::shared_ptr<InterProcessNetwork> Create(std::shared_ptr<flsettings::ISettings> settings,
                                                       std::shared_ptr<IProcessConnectionRegistrar> registrar,
                                                       HandlerPtr tcpHandler, HandlerPtr thirdKindHandler,
                                                       HandlerPtr intraHandler);
    ~InterProcessNetwork() override;

    void RegisterCommandHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                const HandlerEntry& handler) override;
    void SetDefaultHandler(uint8_t commandClass, const HandlerEntry& handler) override;
    bool SendCommand(flhelper::BCommand& command, uint32_t mask, uint32_t osSession, bool direct) override;
    void RemoveQueuedCommands(uint32_t osSession, int32_t tag) override;
    void TerminateProcessInSession(uint32_t osSession, uint32_t processType, int32_t processId,
                                   int32_t flag) override;
    void SendSettingToProcesses(const std::wstring& name, const flsettings::SettingValue& value,
                                uint32_t osSession, uint32_t typeMask) override;
    void SetSessionValueForProcesses(uint32_t osSession, const flhelper::CorvaneID& value,
                                     uint32_t typeMask) override;
    uint32_t GetRunningProcessMask(uint32_t osSession) override;
    ConnectionList GetAllConnections() override;
    ConnectionList GetEstablishedConnections() override;
    void Start() override;
    void Stop() override;
    void TerminateAllProcesses() override;
    void TerminateProcessesInSession(uint32_t osSession, uint32_t spareMask) override;
    void SetTerminateRequested(uint32_t osSession, uint32_t processType, bool flag) override;

    // Sends to every authenticated, running connection of exactly that type, in its own session.
    void SendCommandToRemoteManagementService(flhelper::BCommand& command, uint32_t processType, bool direct);

    void SetReconnectListener(std::weak_ptr<ReconnectListener> listener);

    // Tests only: the process-wide queue-size warning threshold starts again at 128.
    static void ResetQueueWarningThresholdForTests();
    // Tests only: the destination masks of the session's pending queue, oldest first.
    std::vector<uint32_t> GetQueuedMasksForTests(uint32_t osSession);

private:
    struct QueuedCommand {
        flhelper::BCommand command;
        uint32_t mask = 0;
    };
    using Queue = std::deque<QueuedCommand>;

    InterProcessNetwork(std::shared_ptr<flsettings::ISettings> settings,
                        std::shared_ptr<IProcessConnectionRegistrar> registrar, HandlerPtr tcpHandler,
                        HandlerPtr thirdKindHandler, HandlerPtr intraHandler);

    void OnConnectionEvent(const std::weak_ptr<flprocessconnector::ProcessConnector>& weakConnection,
                           flprocessconnector::IProcessConnector::EventFuncError code);
    // 1 when the caller must stop reading from this connection.
    int HandleCommand(const std::shared_ptr<flhelper::BCommand>& command, const Connection& connection);
    int HandleIpcAuthenticationCommand(const flhelper::BCommand& command, const Connection& connection);
    // Whether the peer of a local-socket connection runs as this service's user or root (always true for
    // an intra-process connection); logs the refusal otherwise.
    static bool IsTrustedPeer(const Connection& connection);
    int Received_IPCAuth(const flhelper::BCommand& command, const Connection& connection);
    int FailAuthentication(const Connection& connection);
    // Drops the connections refused by FailAuthentication from their handlers' lists.
    void ForgetRefusedConnections();
    void ProcessControlCommand(const std::shared_ptr<flhelper::BCommand>& command,
                               const Connection& connection);
    void ProcessSettingChange(const flhelper::BCommand& command);
    void SendMachineSettingsToAll(const flhelper::BCommand& request, const Connection& connection);
    void ProcessDisconnected(const Connection& connection,
                             flprocessconnector::IProcessConnector::EventFuncError code);
    void ReceivedDisconnectIPC(const flhelper::BCommand& command, const Connection& connection);
    void NotifyProcessDisconnected(const Connection& connection, uint32_t reason);
    void HandleProcessConnected(const Connection& connection);
    void SendOrQueueCommand(const flhelper::BCommand& command, const Connection& connection);
    void QueueCommandForSession(const flhelper::BCommand& command, uint32_t osSession, uint32_t mask);
    void FlushQueuedCommands(const Connection& connection);
    void LeaveReadySet(const Connection& connection);
    // Appends to the queue and drops the oldest entry when the queue is then over its limit.
    void AppendLocked(Queue& queue, QueuedCommand entry, uint32_t osSession) FL_REQUIRES(m_queueMutex);
    HandlerPtr HandlerOfKind(int kind) const;
    // Numbers the command (parameter 255) and packs its routing block before it leaves; false (logged)
    // when the routing block is too large, and the command must then not be sent.
    static bool PrepareForSending(flhelper::BCommand& command);
    static void SendOnConnection(flhelper::BCommand& command, const Connection& connection);

    const std::shared_ptr<flsettings::ISettings> m_settings;
    const std::shared_ptr<IProcessConnectionRegistrar> m_registrar;
    const HandlerPtr m_tcpHandler;
    const HandlerPtr m_thirdKindHandler;
    const HandlerPtr m_intraHandler;
    const flinterprocessbase::IpcSecrets::Values m_secrets;

    flplatform::AnnotatedMutex m_listenerMutex{"InterProcessNetwork::listener"};
    std::weak_ptr<ReconnectListener> m_reconnectListener FL_GUARDED_BY(m_listenerMutex);

    flplatform::AnnotatedMutex m_terminatedMutex{"InterProcessNetwork::terminated"};
    std::map<int32_t, uint32_t> m_terminatedProcesses FL_GUARDED_BY(m_terminatedMutex);

    flplatform::AnnotatedMutex m_queueMutex{"InterProcessNetwork::queue"};
    std::map<uint32_t, Queue> m_pendingQueues FL_GUARDED_BY(m_queueMutex);
    // The connections that announced themselves (Control_IPC_Connected) and get their commands directly. Kept
    // per connection, not per (type, session): a second process of one type in a session (a user interface
    // replacing the one it terminates) must stay ready when the first departs.
    std::set<std::weak_ptr<flprocessconnector::ProcessConnector>, std::owner_less<>> m_readySet
        FL_GUARDED_BY(m_queueMutex);

    // Filled before Start only, so read without a lock.
    std::map<uint8_t, std::shared_ptr<flinterprocessbase::NetworkCommandDispatcher>> m_dispatchers;
};

}  // namespace flnetwork
