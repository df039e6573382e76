#include "Core/InterProcess/Object/InterProcessBase.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/format.hpp>
#include <iterator>
#include <tuple>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimerFactory.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Command/BCommandID.h"
#include "Core/Helper/CommandHeader/RoutingBlock.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Legacy/MD5Digests.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/InterProcess/Base/DisconnectReasonText.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/InterProcess/Object/IpcRouterClockCreator.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Core/Management/ClientBase/Callbacks/BCommandCallback.h"
#include "Core/Management/ControlCenter/ControlCenterIPCImplementation.h"
#include "Core/Settings/Configuration/InterProcessConfigurationHub.h"
#include "Platform/Threads/MutexLock.h"

namespace flinterprocessbase {

namespace {

using flprocessconnector::ProcessConnector;
using KeySpace = flclientbase::TimedBCommandCallbackContainer::KeySpace;

constexpr uint8_t ParamCommandId = 255;
constexpr uint8_t ParamAnsweredId = 250;
constexpr uint8_t ParamSenderType = 243;
constexpr uint8_t ParamDestination = 253;
constexpr uint8_t ParamAlsoDispatch = 240;

constexpr uint8_t ControlClass = 1;
constexpr uint8_t ControlInitIpc = 1;
constexpr uint8_t ControlInitIpcResponse = 2;
constexpr uint8_t ControlTerminateProcess = 12;
constexpr uint8_t ControlDisconnectIpc = 22;
constexpr uint8_t ControlIpcAuth = 45;
constexpr uint8_t ControlIpcConnected = 60;

// Control_IPCAuth parameters.
constexpr uint8_t ParamNonce = 9;
constexpr uint8_t ParamAnswer = 10;

unsigned Number(uint8_t value) { return static_cast<unsigned>(value); }

// The control commands that pass before the channel is initialised, in each direction.
bool SentBeforeInitialised(const flhelper::BCommand& command) {
    if (command.GetCommandClass() != ControlClass) return false;
    const uint8_t type = command.GetCommandType();
    return type == 1 || type == 97 || type == 108;
}

bool ProcessedAtOnce(const flhelper::BCommand& command) {
    if (command.GetCommandClass() != ControlClass) return false;
    switch (command.GetCommandType()) {
        case 1:
        case 2:
        case 3:
        case 12:
        case 22:
        case 45:
        case 83:
        case 96:
        case 97:
        case 103:
        case 108:
            return true;
        default:
            return false;
    }
}

// The shutdown of the process-wide object: one at a time, none while a timer handler runs.
struct ShutdownState {
    std::mutex mutex;
    std::shared_mutex lock;
    bool alreadyShutDown = false;
};
ShutdownState& Shutdown() {
    static ShutdownState state;
    return state;
}

}  // namespace

InterProcessBase::InterProcessBase(uint32_t ownProcessType, const flversion::BuildVersion& version)
    : m_secrets(IpcSecrets::Get()),
      m_ownProcessType(ownProcessType),
      m_version(version),
      m_controlCenter(DeviceManagement::ControlCenterIPCImplementation::GetInstance()),
      m_sharedStrand(std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService(),
                                                                  "InterProcessBase")),
      m_dedicatedStrand(std::make_unique<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService(),
                                                                     "InterProcessBaseMedia")) {
    flasyncwrapper::AsioDeadlineTimerFactory timers(flasyncwrapper::GetGlobalIOService());
    m_stepTimer = timers.CreateSharedTimer();
    m_retryTimer = timers.CreateSharedTimer();
    m_overallTimer = timers.CreateSharedTimer();
    m_connections.push_back(m_connectionLostSignal.Connect([this] { m_connectionLostEvent.Set(1, true); }));
}

InterProcessBase::~InterProcessBase() {
    bool killed = false;
    if (GetNetworkConnector()) {
        KillNetworkConnector();
        killed = true;
    }
    if (killed) FL_LOG(LogLevelCritical, L"IPC deleted without calling ShutdownIPC");
    std::lock_guard lock(m_overallTimerMutex);
    if (m_stepTimer || m_retryTimer || m_overallTimer) {
        FL_LOG(LogLevelCritical, L"IPC deleted but thread or timer still alive");
    }
    m_callbacks.Shutdown();
}

void InterProcessBase::KillNetworkConnector() {
    FL_LOG(LogLevelWarning,
           L"InterProcessBase::KillNetworkConnector(): m_NetworkConnector is not NULL. EventFuncError_Closed "
           L"not "
           L"received");
    if (const ConnectorPointer connector = StoreConnector(nullptr)) {
        connector->CloseConnection(ProcessConnector::EventFuncError_None);
    }
}

// ---- Shutdown ------------------------------------------------------------------------------------------

void InterProcessBase::ShutdownProcessIPC(uint32_t reason, bool final) {
    FL_LOG(LogLevelInfo, L"InterProcessBase::ShutdownIPC: Shutdown IPC");
    ShutdownState& state = Shutdown();
    std::unique_lock tryLock(state.mutex, std::try_to_lock);
    if (!tryLock.owns_lock()) return;
    std::unique_lock exclusive(state.lock);
    const auto object = InterProcessHolder::Get();
    if (object && !state.alreadyShutDown) object->ShutdownCommunication(reason);
    if (final) state.alreadyShutDown = true;
}

void InterProcessBase::ResetShutdownForTests() {
    std::lock_guard lock(Shutdown().mutex);
    Shutdown().alreadyShutDown = false;
}

void InterProcessBase::ShutdownIPC(uint32_t reason, bool final) { ShutdownProcessIPC(reason, final); }

void InterProcessBase::ShutdownCommunication(uint32_t reason) {
    StopCommunication(reason);
    if (const auto controlCenter = m_controlCenter.lock()) controlCenter->Reset();
    OnShutdownIPC();
}

void InterProcessBase::StopCommunication(uint32_t reason) {
    m_callbacks.Shutdown();
    {
        std::lock_guard lock(m_overallTimerMutex);
        for (auto* timer : {&m_stepTimer, &m_retryTimer, &m_overallTimer}) {
            if (*timer) (*timer)->Cancel();
            timer->reset();
        }
    }
    uint32_t none = 0;
    m_disconnectReason.compare_exchange_strong(none, reason);
    const ConnectorPointer connector = GetNetworkConnector();
    if (!connector) {
        // Nobody waits for an initialisation that cannot come any more.
        if (m_state.load() != StateInitialised) SetInitialisationEvent(4);
        return;
    }
    if (m_state.load() == StateInitialised) {
        const uint32_t recorded = m_disconnectReason.load();
        flhelper::BCommand disconnect(ControlDisconnectIpc, ControlClass);
        disconnect.AddParamUInt32(1, recorded);
        if (const std::wstring name = flinterprocessbase::DisconnectReasonText(recorded); !name.empty()) {
            disconnect.AddParamString(7, name);
        }
        disconnect.AddParamInt32(2, static_cast<int32_t>(m_ownProcessType));
        // The event stays set after an earlier loss; only the loss that follows this disconnect may end
        // the wait below.
        m_connectionLostEvent.Reset();
        SendCommand(disconnect, m_peerProcessType.load(), {}, 0, false);
        if (connector->GetType() == ProcessConnector::ProcessConnectorType_Tcp &&
            !connector->GetStrand()->RunningInThisThread()) {
            m_connectionLostEvent.Wait(boost::posix_time::milliseconds(m_stopWaitMilliseconds.load()));
        }
        return;
    }
    m_state.store(StateIdle);
    SetInitialisationEvent(4);
    FL_LOG(LogLevelInfo, L"InterProcessBase::StopCommunication(): resetting m_NetworkConnector");
    // Taken out before closing: a connector stored meanwhile is the one closed, never dropped unclosed.
    if (const ConnectorPointer stored = StoreConnector(nullptr)) {
        stored->CloseConnection(ProcessConnector::EventFuncError_None);
    }
}

// ---- Sending -------------------------------------------------------------------------------------------

uint32_t InterProcessBase::SendCommand(flhelper::BCommand& command, uint32_t destinationMask,
                                       ResultCallback callback, uint32_t timeoutSeconds,
                                       bool onlyToInitialised) {
    if (onlyToInitialised && !HasRunningProcess(destinationMask)) {
        if (callback) callback(flhelper::BCommand(), ResultFailed);
        return 0;
    }
    uint32_t commandId = command.GetParamUInt32(ParamCommandId).second;
    if (commandId == 0) {
        commandId = flhelper::GetNextBCommandID();
        command.AddParamUInt32(ParamCommandId, commandId);
    }
    command.AddParamInt32(ParamSenderType, static_cast<int32_t>(m_ownProcessType));

    if (callback) {
        auto wrapped = std::make_shared<flclientbase::BCommandCallback>(
            [callback = std::move(callback)](const flhelper::BCommand& answer,
                                             flclientbase::BCommandCallback::CallbackResult result) {
                callback(answer, static_cast<uint8_t>(result));
            },
            static_cast<int>(destinationMask));
        m_callbacks.AddCallback(KeySpace::IPC, commandId, std::move(wrapped), timeoutSeconds);
    }

    if ((destinationMask & m_ownProcessType) != 0) {
        // Our own command: the channel's authentication does not concern it.
        ProcessAuthenticatedCommand(std::make_shared<flhelper::BCommand>(command));
        destinationMask &= ~m_ownProcessType;
    }
    if (destinationMask == 0) return commandId;

    try {
        flhelper::PackRoutingInfo(command);
    } catch (const std::exception&) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"InterProcessBase::SendCommand: routing block too large CC=%1% CT=%2%") %
                Number(command.GetCommandClass()) % Number(command.GetCommandType()));
        if (const auto waiting = m_callbacks.TakeCallback(KeySpace::IPC, commandId)) waiting->OnFailure();
        return 0;
    }
    command.AddParamInt32(ParamDestination, static_cast<int32_t>(destinationMask));
    SendOrQueue(command, commandId);
    return commandId;
}

void InterProcessBase::SendOrQueue(flhelper::BCommand& command, uint32_t commandId) {
    ConnectorPointer connector = GetNetworkConnector();
    const uint32_t state = m_state.load();
    if (connector &&
        (state == StateInitialised || (state == StateInitialising && SentBeforeInitialised(command)))) {
        connector->SendCommand(command);
        return;
    }
    std::shared_ptr<flclientbase::IBCommandCallback> dropped;
    {
        std::lock_guard lock(m_sendQueueMutex);
        connector = GetNetworkConnector();
        if (m_state.load() == StateInitialised && connector) {
            connector->SendCommand(command);
            return;
        }
        if (m_sendQueue.size() >= MaximumQueuedSends) {
            const QueuedSend& oldest = m_sendQueue.front();
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"InterProcessBase::SendCommand: send queue full, dropping the oldest "
                               L"command CC=%1% CT=%2%") %
                    Number(oldest.command.GetCommandClass()) % Number(oldest.command.GetCommandType()));
            dropped = m_callbacks.TakeCallback(KeySpace::IPC, oldest.commandId);
            m_sendQueue.pop_front();
        }
        m_sendQueue.push_back({command, commandId});
    }
    // Outside the queue's mutex: the callback may send again.
    if (dropped) dropped->OnFailure();
}

// ---- Receiving -----------------------------------------------------------------------------------------

bool InterProcessBase::UsesDedicatedStrand(const flhelper::BCommand& command) {
    if (command.GetCommandClass() != 4) return false;
    switch (command.GetCommandType()) {
        case 41:
        case 42:
        case 43:
        case 44:
        case 45:
        case 50:
        case 54:
        case 73:
        case 74:
        case 84:
        case 85:
        case 86:
        case 87:
            return true;
        default:
            return false;
    }
}

void InterProcessBase::PostProcessCommand(std::shared_ptr<flhelper::BCommand> command) {
    auto self = shared_from_this();
    const bool dedicated = UsesDedicatedStrand(*command);
    auto call = [self, command = std::move(command)]() mutable { self->ProcessCommand(std::move(command)); };
    if (dedicated) {
        m_dedicatedStrand->Post(std::move(call));
    } else {
        m_sharedStrand->Post(std::move(call));
    }
}

void InterProcessBase::ReceiveCommands() {
    std::unique_lock lock(m_receiveLock);
    for (;;) {
        const ConnectorPointer connector = GetNetworkConnector();
        if (!connector) return;
        std::shared_ptr<flhelper::BCommand> command = connector->GetNextCommand();
        if (!command) return;
        if ((m_state.load() == StateInitialised && m_directProcessing) || ProcessedAtOnce(*command)) {
            lock.unlock();
            PostProcessCommand(std::move(command));
            lock.lock();
            // Consumed here, so a pause asked for during one read does not stop every later one.
            if (m_pauseRequested.exchange(false)) m_directProcessing = false;
        } else {
            m_receivedQueue.push_back(std::move(command));
        }
    }
}

void InterProcessBase::ProcessCommand(std::shared_ptr<flhelper::BCommand> command) {
    if (!command) return;
    const ConnectorPointer connector = GetNetworkConnector();
    if (connector && connector->GetIPCAuthStatus() != 2) {
        if (command->GetCommandClass() == ControlClass && command->GetCommandType() == ControlIpcAuth) {
            if (connector->GetType() == ProcessConnector::ProcessConnectorType_Tcp)
                m_serviceRunning.store(true);
            Received_IPCAuth(std::move(command));
            return;
        }
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"InterProcessBase::ProcessCommand expected Control_IPCAuth, received "
                                     L"CC=%1% CT=%2%, state=%3%") %
                          Number(command->GetCommandClass()) % Number(command->GetCommandType()) %
                          connector->GetIPCAuthStatus());
        AbortInitializingIPC();
        return;
    }
    ProcessAuthenticatedCommand(std::move(command));
}

void InterProcessBase::ProcessAuthenticatedCommand(std::shared_ptr<flhelper::BCommand> command) {
    try {
        flhelper::UnpackRoutingInfo(*command);
    } catch (const std::exception&) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"InterProcessBase::ProcessCommand: malformed routing block CC=%1% CT=%2%") %
                Number(command->GetCommandClass()) % Number(command->GetCommandType()));
        return;
    }

    auto [idLength, answeredId] = command->GetParamUInt32(ParamAnsweredId);
    if (idLength == 0 && command->GetCommandClass() == 3) {
        std::tie(idLength, answeredId) = command->GetParamUInt32(ParamCommandId);
    }
    if (idLength != 0) {
        if (const auto waiting = m_callbacks.TakeCallback(KeySpace::IPC, answeredId)) {
            waiting->OnReply(*command);
            const auto [alsoLength, alsoDispatch] = command->GetParamBool(ParamAlsoDispatch);
            if (alsoLength == 0 || !alsoDispatch) return;
        }
    }

    switch (command->GetCommandClass()) {
        case 1:
            ProcessControlCommand(std::move(command));
            break;
        case 2:
            ProcessClass2Command(std::move(command));
            break;
        case 3:
            ProcessClass3Command(std::move(command));
            break;
        case 4:
            ProcessClass4Command(std::move(command));
            break;
        case 6:
            ProcessClass6Command(std::move(command));
            break;
        case 12:
            ProcessClass12Command(std::move(command));
            break;
        case 13:
            ProcessClass13Command(std::move(command));
            break;
        case 26:
            ProcessClass26Command(std::move(command));
            break;
        default:
            break;  // Commands of other classes are not for this object.
    }
}

void InterProcessBase::ProcessControlCommand(std::shared_ptr<flhelper::BCommand> command) {
    const uint8_t type = command->GetCommandType();
    switch (type) {
        case ControlInitIpc:
            ReceivedInitIpc(std::move(command));
            return;
        case ControlInitIpcResponse:
            FL_LOG(LogLevelError,
                   L"InterProcessBase::ProcessControlCommand(): InitIPC_Response must be handled by child "
                   L"classes");
            return;
        case ControlTerminateProcess:
            ReceivedTerminateProcess(std::move(command));
            return;
        case ControlDisconnectIpc:
            ReceivedDisconnectIPC(std::move(command));
            return;
        case 53:
            return;
        case 71:
            if (const auto controlCenter = m_controlCenter.lock()) controlCenter->DispatchPacket(*command);
            return;
        case 107:
            Receive_RouterTime(*command);
            return;
        case 110:
            if (const auto hub = std::dynamic_pointer_cast<flconfiguration::InterProcessConfigurationHub>(
                    GetConfigurationHub())) {
                hub->HandleCommand(*command);
            }
            return;
        default:
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"InterProcessBase::ProcessControlCommand Command %1% not handled") %
                              Number(type));
    }
}

void InterProcessBase::Receive_RouterTime(const flhelper::BCommand& command) {
    std::shared_ptr<IIpcRouterClock> clock;
    {
        std::lock_guard lock(m_routerClockMutex);
        clock = m_routerClock.lock();
    }
    if (clock) {
        clock->ReceviedRouterTime(command);
    } else {
        FL_LOG(LogLevelWarning, L"InterProcessBase::Receive_RouterTime() No clock.");
    }
}

void InterProcessBase::FlushQueuedCommands(bool enable) {
    if (!enable) {
        std::unique_lock lock(m_receiveLock, std::try_to_lock);
        if (lock.owns_lock()) {
            m_directProcessing = false;
        } else {
            // The receive loop holds the lock: it clears direct processing after the command in hand.
            m_pauseRequested.store(true);
        }
        return;
    }
    auto self = shared_from_this();
    // On the current connector's strand, so the queued commands are posted before the ones its next
    // event hands over.
    const ConnectorPointer connector = GetNetworkConnector();
    if (const auto strand = connector ? connector->GetStrand() : nullptr) {
        strand->Dispatch([self] { self->ProcessQueuedCommands(); });
        return;
    }
    FL_LOG(LogLevelCritical, L"Unsafe processing of queued commands.");
    boost::asio::io_context& service = flasyncwrapper::GetGlobalIOService();
    if (service.get_executor().running_in_this_thread()) {
        ProcessQueuedCommands();
    } else {
        boost::asio::post(service, [self] { self->ProcessQueuedCommands(); });
    }
}

void InterProcessBase::ProcessQueuedCommands() {
    std::deque<std::shared_ptr<flhelper::BCommand>> queued;
    {
        std::lock_guard lock(m_receiveLock);
        queued.swap(m_receivedQueue);
    }
    if (!queued.empty()) {
        FL_LOG_FORMAT(LogLevelVerbose,
                      boost::wformat(L"InterProcessBase: Processing %1% commands") % queued.size());
    }
    for (auto& command : queued) PostProcessCommand(std::move(command));
    std::lock_guard lock(m_receiveLock);
    // A pause still pending from before this resume must not switch direct processing off again.
    m_pauseRequested.store(false);
    m_directProcessing = true;
}

// ---- Connector events and dropping ---------------------------------------------------------------------

std::function<void(std::weak_ptr<flprocessconnector::ProcessConnector>, InterProcessBase::EventFuncError)>
InterProcessBase::MakeEventFunction() {
    std::weak_ptr<InterProcessBase> weak = weak_from_this();
    return [weak](std::weak_ptr<flprocessconnector::ProcessConnector> connector, EventFuncError event) {
        if (const auto self = weak.lock()) self->EventFunctionInternal(connector, event);
    };
}

void InterProcessBase::EventFunctionInternal(
    const std::weak_ptr<flprocessconnector::ProcessConnector>& connector, EventFuncError event) {
    const ConnectorPointer current = GetNetworkConnector();
    if (!current || connector.lock() != current) {
        FL_LOG(LogLevelWarning,
               L"InterProcessBase::EventFunctionInternal(): processConnector no longer valid");
    }
    const uint32_t state = m_state.load();
    switch (event) {
        case ProcessConnector::EventFuncError_None:
            if (state == StateConnecting) {
                StartIPCAuthentication();
            } else if ((state == StateInitialising || state == StateInitialised) && current) {
                ReceiveCommands();
            }
            return;
        case ProcessConnector::EventFuncError_ConnectFailed:
            EventConnectFailed();
            return;
        case ProcessConnector::EventFuncError_ReadFailed:
            FL_LOG(LogLevelError,
                   L"InterProcessBase::EventFunctionInternal(): IPC-Connection EventReadFailed");
            EventReadFailed();
            m_connectionLostSignal.Emit();
            return;
        case ProcessConnector::EventFuncError_Closed:
            if (m_disconnectReason.load() == 0) {
                Reconnect();
                return;
            }
            if (state == StateInitialised && current) ReceiveCommands();
            FL_LOG(LogLevelInfo, L"InterProcessBase::EventFunctionInternal(): IPC-Connection Closed");
            DropConnector();
            m_connectionLostSignal.Emit();
            return;
        case ProcessConnector::EventFuncError_ConnectionBroken:
            if (state == StateInitialised) {
                FL_LOG(LogLevelError, L"InterProcessBase::EventFunctionInternal(): DoRetry: EventReadFailed");
                EventReadFailed();
                m_connectionLostSignal.Emit();
                return;
            }
            if (RunsAsAgent() && m_ipcSettings) m_port.store(m_ipcSettings->GetPort());
            Reconnect();
            return;
    }
}

void InterProcessBase::AbortInitializingIPC() {
    // Taken out before closing: a connector stored meanwhile is the one closed, never dropped unclosed.
    if (const ConnectorPointer connector = StoreConnector(nullptr)) {
        connector->CloseConnection(ProcessConnector::EventFuncError_None);
        FL_LOG(LogLevelInfo, L"InterProcessBase::AbortInitializingIPC(): resetting m_NetworkConnector");
    }
    EventConnectFailed();
}

void InterProcessBase::DropConnector() {
    if (const ConnectorPointer connector = StoreConnector(nullptr)) {
        connector->CloseConnection(ProcessConnector::EventFuncError_None);
    }
    m_state.store(StateIdle);
}

void InterProcessBase::SetConnectParameter(uint32_t maximumRetries) {
    m_maximumRetries.store(maximumRetries);
}

// ---- Subclass support ----------------------------------------------------------------------------------

void InterProcessBase::ResetForNewConnection() {
    {
        std::lock_guard lock(m_receiveLock);
        m_receivedQueue.clear();
    }
    m_state.store(StateConnecting);
    {
        std::lock_guard lock(m_overallTimerMutex);
        if (m_stepTimer) m_stepTimer->Cancel();
        m_stepTimer.reset();
    }
    m_expectedMask.store(0);
}

void InterProcessBase::ResetInitialisationEvent() { m_initialisationEvent.Reset(); }

InterProcessBase::ConnectorPointer InterProcessBase::StoreConnector(ConnectorPointer connector) {
    {
        flplatform::MutexLock lock(m_connectorMutex);
        m_networkConnector.swap(connector);
    }
    // The connector it replaced, released by the caller outside the lock.
    return connector;
}

void InterProcessBase::SetInitialisationEvent(int value) { m_initialisationEvent.Set(value, true); }

int InterProcessBase::WaitForInitialisationEvent(boost::posix_time::time_duration timeout) {
    return m_initialisationEvent.Wait(timeout);
}

// ---- Queries and registrations -------------------------------------------------------------------------

void InterProcessBase::RegisterHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                       const PrioritizedHandler& handler) {
    const auto found = m_dispatchers.find(commandClass);
    if (found != m_dispatchers.end() && found->second) found->second->RegisterHandler(commandTypes, handler);
}

void InterProcessBase::SetDefaultHandler(uint8_t commandClass, const PrioritizedHandler& handler) {
    const auto found = m_dispatchers.find(commandClass);
    if (found != m_dispatchers.end() && found->second) found->second->SetDefaultHandler(handler);
}

bool InterProcessBase::DispatchToCommandClass(const std::shared_ptr<flhelper::BCommand>& command) {
    const auto found = m_dispatchers.find(command->GetCommandClass());
    if (found == m_dispatchers.end() || !found->second) return false;
    return found->second->HandleCommand(command);
}

flstd::SignalConnection InterProcessBase::ConnectSignal(ConnectorReadyCallback callback) {
    return m_connectorReadySignal.Connect(std::move(callback));
}

uint32_t InterProcessBase::GetDisconnectReason() const { return m_disconnectReason.load(); }

bool InterProcessBase::IsConnectedTo() const {
    const ProcessInformation peer = GetConnection(m_peerProcessType.load());
    return peer.processId != 0 && peer.runsAsRoot;
}

bool InterProcessBase::HasRunningProcess(uint32_t processTypeMask) const {
    return (processTypeMask & m_initialisedMask.load()) != 0;
}

ProcessInformation InterProcessBase::GetConnection(uint32_t processType) const {
    std::lock_guard lock(m_processTableMutex);
    const auto found = m_processTable.find(processType);
    return found == m_processTable.end() ? ProcessInformation{} : found->second;
}

uint32_t InterProcessBase::GetMissingProcessMask(bool initialisedOnly) const {
    const uint32_t peer = m_peerProcessType.load();
    if (initialisedOnly) return m_initialisedMask.load() & ~peer;
    return KnownProcessTypes & ~peer & ~m_ownProcessType;
}

InterProcessBase::ConnectorPointer InterProcessBase::GetNetworkConnector() const {
    flplatform::MutexLock lock(m_connectorMutex);
    return m_networkConnector;
}

uint32_t InterProcessBase::ReservedQuery() const { return 0; }

flstd::Signal<void(uint32_t)>& InterProcessBase::ProcessConnectedSignal() {
    return m_processInitialisedSignal;
}

std::shared_ptr<flconfiguration::IConfigurationHub> InterProcessBase::GetConfigurationHub() {
    std::lock_guard lock(m_configurationHubMutex);
    if (!m_configurationHub) {
        auto hub = std::make_shared<flconfiguration::InterProcessConfigurationHub>();
        hub->SetInterProcess(weak_from_this(), ServiceProcessType);
        std::weak_ptr<flconfiguration::InterProcessConfigurationHub> weakHub = hub;
        m_configurationHubConnection = m_initialisedSignal.Connect([weakHub] {
            if (const auto held = weakHub.lock()) held->HandleIPCConnect();
        });
        m_configurationHub = std::move(hub);
    }
    return m_configurationHub;
}

std::shared_ptr<flclientbase::IFLBaseClock> InterProcessBase::SubscribeToRouterClock() {
    std::shared_ptr<IIpcRouterClock> clock;
    {
        std::lock_guard lock(m_routerClockMutex);
        if (auto existing = m_routerClock.lock()) return existing;
        std::weak_ptr<InterProcessBase> weak = weak_from_this();
        clock = IpcRouterClockCreator::Create(
            [weak](flhelper::BCommand command) {
                if (const auto self = weak.lock())
                    self->SendCommand(command, ServiceProcessType, {}, 0, false);
            },
            [weak] {
                const auto self = weak.lock();
                return self && self->GetState() == StateInitialised;
            });
        if (!clock) return nullptr;
        m_routerClock = clock;
    }
    clock->RequestSubscription();
    std::weak_ptr<IIpcRouterClock> weakClock = clock;
    m_routerClockConnection = m_initialisedSignal.Connect([weakClock] {
        if (const auto held = weakClock.lock()) held->RequestSubscription();
    });
    return clock;
}

// ---- Hooks: empty in the base --------------------------------------------------------------------------

void InterProcessBase::ApplyInitResponseFlag(bool /*flag*/) {}
void InterProcessBase::OnShutdownIPC() {}
void InterProcessBase::ProcessClass6Command(std::shared_ptr<flhelper::BCommand> /*command*/) {}
void InterProcessBase::ProcessClass3Command(std::shared_ptr<flhelper::BCommand> /*command*/) {}
void InterProcessBase::ProcessClass26Command(std::shared_ptr<flhelper::BCommand> /*command*/) {}
void InterProcessBase::ProcessClass2Command(std::shared_ptr<flhelper::BCommand> /*command*/) {}
void InterProcessBase::ProcessClass4Command(std::shared_ptr<flhelper::BCommand> /*command*/) {}
void InterProcessBase::ProcessClass12Command(std::shared_ptr<flhelper::BCommand> /*command*/) {}
void InterProcessBase::ProcessClass13Command(std::shared_ptr<flhelper::BCommand> /*command*/) {}
void InterProcessBase::OnRetryTcpCommunication() {}
void InterProcessBase::FillInitIpcResponse(flhelper::BCommand& /*command*/) {}
void InterProcessBase::OnPeerInitialised() {}
void InterProcessBase::OnProcessType4Initialised() {}
void InterProcessBase::OnInitialised() {}

// ---- The authentication and initialisation exchange ----------------------------------------------------

void InterProcessBase::StartIPCAuthentication() {
    flhelper::BCommand auth(ControlIpcAuth, ControlClass);
    const ConnectorPointer connector = GetNetworkConnector();
    if (!connector) {
        m_state.store(StateInitialising);
        FL_LOG(LogLevelCritical,
               L"InterProcessBase::StartIPCAuthentication(): networkConnector no longer available!");
        AbortInitializingIPC();
        return;
    }
    // The step time-out is armed before the state shows the exchange under way, so whoever sees that state
    // also finds its time-out running.
    StartInitTimer();
    m_state.store(StateInitialising);
    connector->SetIPCAuthStatus(1);
    const flstd::ByteArrayWrapper nonce = flencrypt::RandomSource::GenerateBytes(IpcSecrets::SecretLength);
    flhelper::MD5HashUpdate(connector->GetAuthHash(), nonce.GetData(), nonce.GetLength());
    auth.AddParamByteArray(ParamNonce, nonce);
    connector->SendCommand(auth);
}

void InterProcessBase::Received_IPCAuth(std::shared_ptr<flhelper::BCommand> command) {
    const ConnectorPointer connector = GetNetworkConnector();
    if (!connector) {
        AbortInitializingIPC();
        return;
    }
    if (const int status = connector->GetIPCAuthStatus(); status != 1) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"InterProcessBase::Received_IPCAuth() invalid state %1%") % status);
        AbortInitializingIPC();
        return;
    }
    const flhelper::MD5HashPtr expected = flhelper::CopyMD5Hash(connector->GetAuthHash());
    flhelper::MD5HashUpdate(expected, m_secrets.answer.data(), m_secrets.answer.size());
    if (!command->HasParam(ParamAnswer) ||
        !flhelper::MD5HashVerify(expected, command->GetParam(ParamAnswer))) {
        FL_LOG(LogLevelError, L"InterProcessBase::Received_IPCAuth() invalid response");
        AbortInitializingIPC();
        return;
    }
    const flstd::ByteArrayWrapper serviceNonce = command->GetParam(ParamNonce);
    const flhelper::MD5HashPtr answer = flhelper::CreateMD5Hash();
    flhelper::MD5HashUpdate(answer, serviceNonce.GetData(), serviceNonce.GetLength());
    flhelper::MD5HashUpdate(answer, m_secrets.check.data(), m_secrets.check.size());
    flhelper::BCommand reply(ControlIpcAuth, ControlClass);
    reply.AddParamByteArray(ParamAnswer, flhelper::MD5HashFinal(answer));
    connector->SendCommand(reply);
    connector->SetIPCAuthStatus(2);
    SendInitIpc();
}

void InterProcessBase::SendInitIpc() {
    flhelper::BCommand init(ControlInitIpc, ControlClass);
    FillInitIpcCommand(init);
    SendCommand(init, (m_peerProcessType.load() | KnownProcessTypes) & ~m_ownProcessType, {}, 0, false);
}

void InterProcessBase::FillInitIpcCommand(flhelper::BCommand& command) {
    command.AddParamUInt32(1, static_cast<uint32_t>(GetProcessId()));
    command.AddParamInt32(2, static_cast<int32_t>(m_ownProcessType));
    command.AddParamBool(3, IsProcessOwnerRoot());
    command.AddParamBool(13, false);
    command.AddParamString(9, std::to_wstring(m_version.GetMajor()));
    command.AddParamString(10, std::to_wstring(m_version.GetMinor()));
    command.AddParamString(11, std::to_wstring(m_version.GetBuild()));
    command.AddParamInt32(17, static_cast<int32_t>(GetProcessOwnerUidAlt()));
}

void InterProcessBase::ReceivedInitIpc(std::shared_ptr<flhelper::BCommand> command) {
    const uint32_t senderType = command->GetParamUInt32(2).second;
    m_initialisedMask.fetch_or(senderType);
    FL_LOG_FORMAT(LogLevelInfo, boost::wformat(L"Received Control_InitIPC processtype=%1%") % senderType);
    const auto processId = static_cast<int32_t>(command->GetParamUInt32(1).second);
    {
        std::lock_guard lock(m_processTableMutex);
        m_processTable[senderType] =
            ProcessInformation{processId, command->GetParamBool(3).second, command->GetParamBool(13).second};
    }
    if (senderType == m_peerProcessType.load()) {
        if (const ConnectorPointer connector = GetNetworkConnector()) {
            connector->SetProcessId(processId);
            connector->SetProcessType(senderType);
        } else {
            FL_LOG(LogLevelCritical,
                   L"InterProcessBase::ReceivedInitIpc(): networkConnector is no longer valid!");
        }
    }
    if (senderType == 4) OnProcessType4Initialised();

    flhelper::BCommand response(ControlInitIpcResponse, ControlClass);
    response.AddParamUInt32(6, 2);
    response.AddParamInt32(1, static_cast<int32_t>(m_ownProcessType));
    response.AddParamUInt32(4, static_cast<uint32_t>(GetProcessId()));
    response.AddParamBool(5, IsProcessOwnerRoot());
    response.AddParamString(8, std::to_wstring(m_version.GetMajor()));
    response.AddParamString(9, std::to_wstring(m_version.GetMinor()));
    response.AddParamString(10, std::to_wstring(m_version.GetBuild()));
    FillInitIpcResponse(response);
    SendCommand(response, senderType, {}, 0, false);
    m_processInitialisedSignal.Emit(senderType);
}

void InterProcessBase::ReceivedInitIpcResponse(std::shared_ptr<flhelper::BCommand> command) {
    std::unique_lock connectLock(m_connectMutex);
    const ConnectorPointer connector = GetNetworkConnector();
    if (!connector) {
        FL_LOG_FORMAT(LogLevelCritical,
                      boost::wformat(L"InterProcessBase::ReceivedInitIpcResponse(): networkConnector is no "
                                     L"longer available! state: %1%") %
                          m_state.load());
        return;
    }
    const uint32_t responderType = command->GetParamUInt32(1).second;
    m_initialisedMask.fetch_or(responderType);
    const auto processId = static_cast<int32_t>(command->GetParamUInt32(4).second);
    {
        std::lock_guard lock(m_processTableMutex);
        m_processTable[responderType] =
            ProcessInformation{processId, command->GetParamBool(5).second, command->GetParamBool(13).second};
    }
    FL_LOG_FORMAT(LogLevelInfo,
                  boost::wformat(L"Received Control_InitIPC_Response processtype=%1%") % responderType);
    if (const auto [length, running] = command->GetParamUInt32(3); length != 0) {
        m_expectedMask.store(running);
        FL_LOG_FORMAT(LogLevelInfo,
                      boost::wformat(L"Received Control_InitIPC_Response runningProcesses=%1%") % running);
    }
    if (responderType == m_peerProcessType.load()) {
        connector->SetProcessId(processId);
        connector->SetProcessType(responderType);
        OnPeerInitialised();
        ApplyInitResponseFlag(command->GetParamBool(7).second);
    }
    if (responderType == 4 && !RunsAsAgent()) OnProcessType4Initialised();

    const uint32_t expected = m_expectedMask.load();
    if (expected == 0 || expected != (m_ownProcessType | m_initialisedMask.load())) return;

    FL_LOG_FORMAT(
        LogLevelInfo,
        boost::wformat(L"Control_InitIPC_Response: all processes %1% completely initialized") % expected);
    m_retrying.store(false);
    m_retryCount.store(0);
    CancelTimers();
    {
        // The queue leaves before the state says "initialised": a sender that sees state 3 without this
        // mutex sends after every queued command.
        std::lock_guard lock(m_sendQueueMutex);
        if (!m_sendQueue.empty()) {
            FL_LOG_FORMAT(LogLevelVerbose, boost::wformat(L"InterProcess: Sending %1% queued command(s).") %
                                               m_sendQueue.size());
        }
        while (!m_sendQueue.empty()) {
            connector->SendCommand(m_sendQueue.front().command);
            m_sendQueue.pop_front();
        }
        m_state.store(StateInitialised);
    }
    m_initialisedSignal.Emit();
    SetInitialisationEvent(1);
    {
        std::lock_guard lock(m_receiveLock);
        if (m_directProcessing) {
            if (const auto strand = connector->GetStrand()) {
                auto self = shared_from_this();
                strand->Post([self] { self->ProcessQueuedCommands(); });
            }
        }
    }
    OnInitialised();
    flhelper::BCommand connected(ControlIpcConnected, ControlClass);
    SendCommand(connected, m_peerProcessType.load(), {}, 0, false);
    m_connectorReadySignal.Emit(connector);
}

void InterProcessBase::ReceivedDisconnectIPC(std::shared_ptr<flhelper::BCommand> command) {
    const uint32_t leaving = command->GetParamUInt32(2).second;
    FL_LOG_FORMAT(LogLevelInfo, boost::wformat(L"Received Control_DisconnectIPC processtype=%1%") % leaving);
    m_initialisedMask.fetch_and(~leaving);
    m_callbacks.FailCallbacksOfKeySpace(KeySpace::IPC, static_cast<int>(leaving));
    std::lock_guard lock(m_processTableMutex);
    m_processTable[leaving].processId = 0;
}

void InterProcessBase::ReceivedTerminateProcess(std::shared_ptr<flhelper::BCommand> /*command*/) {
    {
        std::lock_guard lock(m_terminateMutex);
        m_terminateRequested = true;
        FL_LOG(LogLevelInfo, L"Received Control_TerminateProcess");
        uint32_t none = 0;
        m_disconnectReason.compare_exchange_strong(none, 4);
    }
    TerminateProcess();
}

// ---- Timers --------------------------------------------------------------------------------------------

namespace {

// A timer handler that runs only for an expired wait and never during a shutdown.
template <typename Function>
flasyncwrapper::IDeadlineTimer::WaitHandler GuardedTimerHandler(Function function) {
    return [function = std::move(function)](const boost::system::error_code& error) {
        if (error) return;
        std::shared_lock lock(Shutdown().lock, std::try_to_lock);
        if (!lock.owns_lock()) return;
        function();
    };
}

}  // namespace

void InterProcessBase::StartInitTimer() {
    const ConnectorPointer connector = GetNetworkConnector();
    if (!connector || connector->GetType() == ProcessConnector::ProcessConnectorType_Intra) return;
    auto self = shared_from_this();
    std::lock_guard lock(m_overallTimerMutex);
    if (!m_stepTimer) return;
    m_stepTimer->ExpiresFromNow(boost::posix_time::seconds(m_stepSeconds.load()));
    m_stepTimer->AsyncWait(GuardedTimerHandler([self] { self->HandleTimer(false); }));
}

void InterProcessBase::CancelTimers() {
    std::lock_guard lock(m_overallTimerMutex);
    for (const auto* timer : {&m_overallTimer, &m_stepTimer, &m_retryTimer}) {
        if (*timer) (*timer)->Cancel();
    }
}

void InterProcessBase::HandleTimer(bool overall) {
    const ConnectorPointer connector = GetNetworkConnector();
    if (connector) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"InterProcessBase::HandleTimer: Init-IPC timed out (state: %1%, send: %2%, "
                           L"rec: %3%)") %
                m_state.load() % connector->GetBytesSent() % connector->GetBytesReceived());
    } else {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"InterProcessBase::HandleTimer: Init-IPC timed out (state: %1%)") %
                          m_state.load());
    }
    std::unique_lock connectLock(m_connectMutex, std::try_to_lock);
    if (m_serviceRunning.load() && !overall) {
        if (!connectLock.owns_lock()) {
            // A response is being handled: look again after another step.
            StartInitTimer();
        } else if (m_state.load() != StateInitialised) {
            m_stepSeconds.store(std::min<uint32_t>(m_stepSeconds.load(), 12) + 4);
            connectLock.unlock();
            Reconnect();
        }
        return;
    }
    if (connectLock.owns_lock()) connectLock.unlock();
    if (connector && connector->GetType() != ProcessConnector::ProcessConnectorType_Intra &&
        m_state.load() == StateInitialising) {
        AbortInitializingIPC();
    }
}

void InterProcessBase::Reconnect() {
    // Taken out before closing: a connector stored meanwhile is the one closed, never dropped unclosed.
    if (const ConnectorPointer connector = StoreConnector(nullptr)) {
        connector->CloseConnection(ProcessConnector::EventFuncError_None);
        if (m_retryCount.load() > m_maximumRetries.load() && m_state.load() != StateInitialised) {
            // The waiting Connect gives up: no retry may outlive it.
            m_retryCount.store(0);
            m_state.store(StateIdle);
            SetInitialisationEvent(4);
            return;
        }
    }
    m_state.store(StateIdle);
    std::lock_guard lock(m_overallTimerMutex);
    if (!m_retryTimer) return;
    auto self = shared_from_this();
    m_retryTimer->ExpiresFromNow(boost::posix_time::milliseconds(250));
    m_retryTimer->AsyncWait(
        GuardedTimerHandler([self] { self->HandleRetryTimer(ProcessConnector::ProcessConnectorType_Tcp); }));
}

void InterProcessBase::HandleRetryTimer(ProcessConnector::ProcessConnectorType type) {
    m_retryCount.fetch_add(1);
    m_retrying.store(true);
    if (type != ProcessConnector::ProcessConnectorType_Tcp) {
        FL_LOG(LogLevelCritical,
               L"InterProcessBase::HandleRetryTimer(): Retry IPC failed. Neither SHM nor TCP worked");
        TerminateProcess();
        return;
    }
    const uint32_t expected = m_expectedMask.load();
    const uint32_t initialised = m_initialisedMask.load();
    if (expected == 0) {
        FL_LOG(LogLevelWarning,
               L"InterProcessBase::HandleRetryTimer(): Retrying TCP communication (failed to connect to "
               L"service)");
    } else if (expected != initialised) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"InterProcessBase::HandleRetryTimer(): Retrying TCP communication (some "
                           L"processes failed to respond: %1% / %2%)") %
                initialised % expected);
    } else {
        FL_LOG(LogLevelWarning,
               L"InterProcessBase::HandleRetryTimer(): Retrying TCP communication (timeout)");
    }
    OnRetryTcpCommunication();
    StartTcpCommunicationInternal();
}

bool InterProcessBase::Connect(uint32_t portOverride, bool connectToRunningService, bool serviceRunning,
                               const IpcSettings& settings) {
    m_ipcSettings = std::make_shared<const IpcSettings>(settings);
    uint32_t port = m_ipcSettings->GetPort();
    if ((portOverride & 0xFF) != 0) port = portOverride >> 16;
    m_port.store(static_cast<uint16_t>(port));
    if (serviceRunning && !connectToRunningService) return false;
    if (ConnectInternal(serviceRunning)) return true;
    FL_LOG(LogLevelWarning, serviceRunning ? L"Service is running but IPC connection failed"
                                           : L"Service status unknown, IPC connection failed");
    return false;
}

bool InterProcessBase::ConnectInternal(bool serviceRunning) {
    m_serviceRunning.store(serviceRunning);
    m_stepSeconds.store(4);
    {
        auto self = shared_from_this();
        std::lock_guard lock(m_overallTimerMutex);
        if (m_overallTimer) {
            m_overallTimer->ExpiresFromNow(boost::posix_time::seconds(180));
            m_overallTimer->AsyncWait(GuardedTimerHandler([self] { self->HandleTimer(true); }));
        }
    }
    if (!StartTcpCommunicationInternal()) {
        CancelTimers();
        return false;
    }
    const int result = m_initialisationEvent.Wait(boost::posix_time::pos_infin);
    const ConnectorPointer connector = GetNetworkConnector();
    if (m_state.load() == StateInitialised && m_ownProcessType != UserInterfaceProcessType && connector &&
        connector->GetType() == ProcessConnector::ProcessConnectorType_Tcp) {
        connector->SetBrokenConnectionDetection(false);
    }
    CancelTimers();
    if (m_state.load() == StateInitialised) return result == 1;
    // No attempt outlives a failed Connect: a later one starts afresh.
    DropConnector();
    return false;
}

bool InterProcessBase::StartTcpCommunicationInternal() {
    {
        std::lock_guard lock(m_receiveLock);
        m_receivedQueue.clear();
    }
    m_state.store(StateConnecting);
    m_initialisedMask.store(0);
    auto connector = std::make_shared<flprocessconnector::TcpProcessConnector>(MakeEventFunction());
    FL_LOG(LogLevelInfo,
           L"InterProcessBase::StartTcpCommunicationInternal(): setting m_NetworkConnector to new TCP "
           L"connector");
    StoreConnector(connector);
    return connector->StartClient(m_port.load(), m_serviceRunning.load(), "127.0.0.1");
}

bool InterProcessBase::RunsAsAgent() const {
    const int forced = m_agentModeForTests.load();
    return forced < 0 ? IsAgentProcess() : forced != 0;
}

void InterProcessBase::SetAgentModeForTests(std::optional<bool> agent) {
    m_agentModeForTests.store(agent ? (*agent ? 1 : 0) : -1);
}

void InterProcessBase::SetStopWaitForTests(boost::posix_time::time_duration wait) {
    m_stopWaitMilliseconds.store(wait.total_milliseconds());
}

}  // namespace flinterprocessbase
