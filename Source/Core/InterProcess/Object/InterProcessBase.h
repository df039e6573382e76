#pragma once

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/IDeadlineTimer.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Std/Event.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/CommandDispatcher.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Core/Management/ClientBase/Callbacks/TimedBCommandCallbackContainer.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flconfiguration {
class InterProcessConfigurationHub;
}
namespace flinterprocessbase::DeviceManagement {
class ControlCenterIPCImplementation;
}

namespace flinterprocessbase {

class IIpcRouterClock;

// The IPC object of a process: numbers and addresses the commands its components send, holds them back
// until the channel is initialised, matches answers to their callbacks and hands received commands to the
// dispatcher of their class. Abstract: a subclass fills the dispatcher map in its constructor and supplies
// the failure policy (EventConnectFailed, EventReadFailed, TerminateProcess).
//
// Always owned by a shared pointer. Connector events arrive on the connector's strand; received commands
// are processed on the object's shared strand, class-4 media commands on its dedicated strand. Sending,
// registering and the getters work from any thread.
class InterProcessBase : public IInterProcessBase, public std::enable_shared_from_this<InterProcessBase> {
public:
    using ConnectorPointer = std::shared_ptr<flprocessconnector::ProcessConnector>;
    using EventFuncError = flprocessconnector::ProcessConnector::EventFuncError;

    // Commands the send queue holds before the oldest is dropped.
    static constexpr std::size_t MaximumQueuedSends = 4096;

    InterProcessBase(uint32_t ownProcessType, const flversion::BuildVersion& version);
    ~InterProcessBase() override;
    InterProcessBase(const InterProcessBase&) = delete;
    InterProcessBase& operator=(const InterProcessBase&) = delete;

    // The process-wide shutdown of the object in InterProcessHolder: runs its ShutdownCommunication
    // (reason) unless a final shutdown happened before; returns at once while another shutdown runs.
    static void ShutdownProcessIPC(uint32_t reason, bool final);
    // Tests only: forgets an earlier final shutdown.
    static void ResetShutdownForTests();

    // IInterProcessBase
    void ShutdownIPC(uint32_t reason, bool final) override;
    uint32_t SendCommand(flhelper::BCommand& command, uint32_t destinationMask, ResultCallback callback,
                         uint32_t timeoutSeconds, bool onlyToInitialised) override;
    void RegisterHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                         const PrioritizedHandler& handler) override;
    void SetDefaultHandler(uint8_t commandClass, const PrioritizedHandler& handler) override;
    [[nodiscard]] flstd::SignalConnection ConnectSignal(ConnectorReadyCallback callback) override;
    uint32_t GetDisconnectReason() const override;
    std::shared_ptr<flclientbase::IFLBaseClock> SubscribeToRouterClock() override;
    bool IsConnectedTo() const override;
    bool HasRunningProcess(uint32_t processTypeMask) const override;
    ProcessInformation GetConnection(uint32_t processType) const override;
    void FlushQueuedCommands(bool enable) override;
    bool Connect(uint32_t portOverride, bool connectToRunningService, bool serviceRunning,
                 const IpcSettings& settings) override;
    void SetConnectParameter(uint32_t maximumRetries) override;
    uint32_t ReservedQuery() const override;
    void ShutdownCommunication(uint32_t reason) override;
    void StopCommunication(uint32_t reason) override;
    void Reconnect() override;
    std::shared_ptr<flconfiguration::IConfigurationHub> GetConfigurationHub() override;
    flstd::Signal<void(uint32_t)>& ProcessConnectedSignal() override;

    // With `initialisedOnly`: the initialised processes without the peer type; else every known type
    // without the peer and the own type.
    uint32_t GetMissingProcessMask(bool initialisedOnly) const;
    // A copy of the current connector (may be empty).
    ConnectorPointer GetNetworkConnector() const;
    // Hands the command to the dispatcher of its class; false when the class has none.
    bool DispatchToCommandClass(const std::shared_ptr<flhelper::BCommand>& command);

    // The connector's events. `connector` is the connector that raised the event.
    void EventFunctionInternal(const std::weak_ptr<flprocessconnector::ProcessConnector>& connector,
                               EventFuncError event);
    // Processes one received command (authentication check, answer matching, class dispatch).
    void ProcessCommand(std::shared_ptr<flhelper::BCommand> command);
    // Drops the connector of an initialisation that cannot go on; the subclass's EventConnectFailed decides
    // what follows.
    void AbortInitializingIPC();
    // Posts the held-back received commands to their strands and turns direct processing on.
    void ProcessQueuedCommands();

    uint32_t GetState() const { return m_state.load(); }
    uint32_t GetOwnProcessType() const { return m_ownProcessType; }
    uint32_t GetInitialisedProcessMask() const { return m_initialisedMask.load(); }
    bool IsRetrying() const { return m_retrying.load(); }

    // Whether the command goes to the dedicated strand (class-4 media commands).
    static bool UsesDedicatedStrand(const flhelper::BCommand& command);

    // Tests only: answers in place of IsAgentProcess (nothing: back to it).
    void SetAgentModeForTests(std::optional<bool> agent);
    // Tests only: how long StopCommunication waits for the connection-lost event (500 ms).
    void SetStopWaitForTests(boost::posix_time::time_duration wait);

protected:
    using DispatcherMap = std::map<uint8_t, std::shared_ptr<IpcCommandDispatcher>>;

    // The subclass fills it in its constructor; the base only reads it afterwards.
    DispatcherMap& Dispatchers() { return m_dispatchers; }

    // Subclass hooks (empty, or failure policy the subclass supplies).
    virtual std::shared_ptr<flsecurenetwork::ISecureNetwork> GetSecureNetwork() override = 0;
    virtual void ApplyInitResponseFlag(bool flag);
    virtual void TerminateProcess() = 0;
    virtual void OnShutdownIPC();
    virtual void ProcessControlCommand(std::shared_ptr<flhelper::BCommand> command);
    virtual void ProcessClass6Command(std::shared_ptr<flhelper::BCommand> command);
    virtual void ProcessClass3Command(std::shared_ptr<flhelper::BCommand> command);
    virtual void ProcessClass26Command(std::shared_ptr<flhelper::BCommand> command);
    virtual void ProcessClass2Command(std::shared_ptr<flhelper::BCommand> command);
    virtual void ProcessClass4Command(std::shared_ptr<flhelper::BCommand> command);
    virtual void ProcessClass12Command(std::shared_ptr<flhelper::BCommand> command);
    virtual void ProcessClass13Command(std::shared_ptr<flhelper::BCommand> command);
    virtual void DropConnector();
    virtual void EventConnectFailed() = 0;
    virtual void EventReadFailed() = 0;
    virtual void OnRetryTcpCommunication();
    virtual uint32_t ReservedConstant() const = 0;
    virtual void FillInitIpcCommand(flhelper::BCommand& command);
    virtual void OnPeerInitialised();
    virtual void OnProcessType4Initialised();
    // The authentication and initialisation exchange.
    virtual void ReceivedInitIpc(std::shared_ptr<flhelper::BCommand> command);
    virtual void ReceivedInitIpcResponse(std::shared_ptr<flhelper::BCommand> command);
    virtual void FillInitIpcResponse(flhelper::BCommand& command);
    virtual void ReceivedDisconnectIPC(std::shared_ptr<flhelper::BCommand> command);
    virtual void ReceivedTerminateProcess(std::shared_ptr<flhelper::BCommand> command);
    virtual void OnInitialised();
    // A Control_IPCAuth from the peer (nonce or answer).
    virtual void Received_IPCAuth(std::shared_ptr<flhelper::BCommand> command);
    // Sends the own Control_IPCAuth (state 2) once the connection stands.
    virtual void StartIPCAuthentication();

    // For subclasses that open connections of their own.
    // Empties the received-command queue, state 1, releases the step timer (no initialisation time-out on
    // this connection), expected-processes mask 0.
    void ResetForNewConnection();
    // The initialisation event back to not signalled (once the new connector is stored).
    void ResetInitialisationEvent();
    // Stores the connector (under its lock) and returns the one it replaced.
    ConnectorPointer StoreConnector(ConnectorPointer connector);
    void SetState(uint32_t state) { m_state.store(state); }
    // Sets the initialisation event (1 success, 4 failure) with broadcast.
    void SetInitialisationEvent(int value);
    // Waits for the initialisation event; returns its value (Event::TimedOut after `timeout`).
    int WaitForInitialisationEvent(boost::posix_time::time_duration timeout);
    // Wraps a function of (connector, event) that reaches this object while it exists.
    std::function<void(std::weak_ptr<flprocessconnector::ProcessConnector>, EventFuncError)>
    MakeEventFunction();

    flstd::DirectSignal<void()>& InitialisedSignal() { return m_initialisedSignal; }
    flstd::DirectSignal<void()>& ConnectionLostSignal() { return m_connectionLostSignal; }
    flclientbase::TimedBCommandCallbackContainer& Callbacks() { return m_callbacks; }
    std::shared_ptr<flasyncwrapper::AsioStrand> SharedStrand() const { return m_sharedStrand; }
    flasyncwrapper::AsioStrand& DedicatedStrand() { return *m_dedicatedStrand; }

private:
    struct QueuedSend {
        flhelper::BCommand command;
        uint32_t commandId = 0;
    };

    void ReceiveCommands();
    // ProcessCommand after the authentication check: routing block, answer matching, class dispatch.
    void ProcessAuthenticatedCommand(std::shared_ptr<flhelper::BCommand> command);
    void PostProcessCommand(std::shared_ptr<flhelper::BCommand> command);
    void SendOrQueue(flhelper::BCommand& command, uint32_t commandId);
    void Receive_RouterTime(const flhelper::BCommand& command);
    void KillNetworkConnector();
    // Sends Control_InitIPC to the peer and every other known process.
    void SendInitIpc();
    // Arms the step timer with the step duration (not for an intra-process connector).
    void StartInitTimer();
    void HandleTimer(bool overall);
    void HandleRetryTimer(flprocessconnector::ProcessConnector::ProcessConnectorType type);
    bool ConnectInternal(bool serviceRunning);
    bool StartTcpCommunicationInternal();
    // Cancels the overall, step and retry timers; they stay allocated.
    void CancelTimers();
    bool RunsAsAgent() const;

    flstd::DirectSignal<void()> m_initialisedSignal;
    flstd::SignalConnection m_routerClockConnection;
    flstd::SignalConnection m_configurationHubConnection;
    flstd::DirectSignal<void(uint32_t)> m_processInitialisedSignal;
    // The three timers are armed, cancelled and released under m_overallTimerMutex: StopCommunication and
    // ResetForNewConnection release them from other threads than the ones arming them.
    std::shared_ptr<flasyncwrapper::IDeadlineTimer> m_stepTimer;
    std::shared_ptr<flasyncwrapper::IDeadlineTimer> m_retryTimer;
    std::shared_ptr<flasyncwrapper::IDeadlineTimer> m_overallTimer;
    // Copied at construction: the answer secret checks the service's answer, the check secret goes into ours.
    const IpcSecrets::Values m_secrets;
    std::atomic<int> m_agentModeForTests{-1};
    std::atomic<int64_t> m_stopWaitMilliseconds{500};
    std::mutex m_connectMutex;
    // A mutex rather than std::atomic<std::shared_ptr>: libstdc++ 12's atomic load releases its internal
    // lock with relaxed order, so its read of the pointer is not ordered before the next exchange.
    mutable flplatform::AnnotatedMutex m_connectorMutex{"InterProcessBase connector"};
    ConnectorPointer m_networkConnector FL_GUARDED_BY(m_connectorMutex);
    const uint32_t m_ownProcessType;
    const flversion::BuildVersion m_version;
    std::atomic<uint32_t> m_initialisedMask{0};
    std::atomic<uint32_t> m_expectedMask{0};
    std::atomic<uint16_t> m_port{0};
    std::atomic<bool> m_serviceRunning{false};
    flstd::Event m_initialisationEvent{true};
    std::atomic<uint32_t> m_state{StateIdle};
    std::mutex m_sendQueueMutex;
    std::deque<QueuedSend> m_sendQueue;
    std::deque<std::shared_ptr<flhelper::BCommand>> m_receivedQueue;
    mutable std::mutex m_processTableMutex;
    std::map<uint32_t, ProcessInformation> m_processTable;
    std::recursive_mutex m_receiveLock;
    bool m_directProcessing = false;
    // Set without the receive lock while the receive loop holds it; the loop consumes it after the command
    // in hand, ProcessQueuedCommands clears it when direct processing resumes.
    std::atomic<bool> m_pauseRequested{false};
    std::atomic<uint32_t> m_disconnectReason{0};
    std::atomic<bool> m_retrying{false};
    std::atomic<uint32_t> m_stepSeconds{4};
    std::mutex m_terminateMutex;
    bool m_terminateRequested = false;
    std::atomic<uint32_t> m_retryCount{0};
    std::atomic<uint32_t> m_maximumRetries{10};
    flclientbase::TimedBCommandCallbackContainer m_callbacks;
    std::shared_ptr<const IpcSettings> m_ipcSettings;
    std::weak_ptr<DeviceManagement::ControlCenterIPCImplementation> m_controlCenter;
    std::shared_ptr<flasyncwrapper::AsioStrand> m_sharedStrand;
    std::unique_ptr<flasyncwrapper::AsioStrand> m_dedicatedStrand;
    std::atomic<uint32_t> m_peerProcessType{ServiceProcessType};
    std::mutex m_routerClockMutex;
    mutable std::mutex m_overallTimerMutex;
    std::mutex m_configurationHubMutex;
    std::weak_ptr<IIpcRouterClock> m_routerClock;
    std::shared_ptr<flconfiguration::InterProcessConfigurationHub> m_configurationHub;
    DispatcherMap m_dispatchers;
    flstd::DirectSignal<void(ConnectorPointer)> m_connectorReadySignal;
    flstd::DirectSignal<void()> m_connectionLostSignal;
    flstd::Event m_connectionLostEvent{false};
    std::vector<flstd::SignalConnection> m_connections;
};

}  // namespace flinterprocessbase
