#include "Core/InterProcess/Network/InterProcessNetwork.h"

#include <atomic>
#include <boost/format.hpp>

#include "Core/Helper/Command/BCommandID.h"
#include "Core/Helper/CommandHeader/RoutingBlock.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Legacy/MD5Digests.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Statistics/ProcessStartTime.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/DisconnectReasonText.h"
#include "Core/InterProcess/Network/ConnectorMachineSettingsConnection.h"
#include "Core/InterProcess/Network/IIpcConnectionHandler.h"
#include "Core/InterProcess/Network/IProcessConnectionRegistrar.h"
#include "Core/Network/KeepAlive/CKeepAliveClientClient.h"
#include "Core/Network/KeepAlive/InvitationTextStore.h"
#include "Core/Network/KeepAlive/MasterOptionChange.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "Core/Settings/Passwords/CheckOptionsPasswordHash.h"
#include "Platform/LocalSocket/PeerCredentialsReader.h"
#include "Platform/Threads/MutexLock.h"

namespace flnetwork {

namespace {

using flprocessconnector::IProcessConnector;

constexpr uint8_t ControlClass = 1;
constexpr uint8_t Control_SettingChange = 3;
constexpr uint8_t Control_RemoveInvitation = 11;
constexpr uint8_t Control_TerminateProcess = 12;
constexpr uint8_t Control_DisconnectIPC = 22;
constexpr uint8_t Control_MasterOptionChange = 23;
constexpr uint8_t Control_KeepAliveReconnect = 30;
constexpr uint8_t Control_SendAllMachineSettings = 35;
constexpr uint8_t Control_IPCAuth = 45;
constexpr uint8_t Control_Ping = 53;
constexpr uint8_t Control_IPC_Connected = 60;

constexpr uint8_t ParamDestinationMask = 253;
constexpr uint8_t ParamSessionTag = 252;
constexpr uint8_t ParamNonce = 9;
constexpr uint8_t ParamDigest = 10;

constexpr int AuthNotStarted = 0;
constexpr int AuthChallengeSent = 1;
constexpr int Authenticated = 2;
constexpr int AuthFailed = 3;

constexpr uint32_t ServiceType = 1;
constexpr uint32_t LocalProcessTypes = 0x3e;  // 2, 4, 8, 16, 32
constexpr uint32_t SecondGuiType = 0x100000;
constexpr uint32_t OptionsPasswordProtected = 0x10000;

constexpr uint32_t ReasonConnectionClosed = 5;
constexpr uint32_t ReasonReadFailed = 6;

constexpr std::size_t InitialQueueWarningThreshold = 128;
std::atomic<std::size_t> g_queueWarningThreshold{InitialQueueWarningThreshold};

// The remote-management process types, in the order commands are forwarded to them, with the edition rule
// that allows it.
struct RemoteManagementType {
    uint32_t type;
    bool (*allowed)();
};
constexpr RemoteManagementType RemoteManagementTypes[] = {
    {0x200, flversion::EditionRule23},
    {0x10000, flversion::EditionRule26},
    {0x8000, flversion::EditionRule24},
    {0x400000, flversion::EditionRule29},
};

bool IsDirectControlType(const flhelper::BCommand& command) {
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
        case 102:
        case 108:
            return true;
        default:
            return false;
    }
}

uint32_t SessionOf(const IProcessConnector& connection) {
    return static_cast<uint32_t>(connection.GetSessionId());
}

bool IsEstablished(const IProcessConnector& connection) {
    return connection.GetIPCAuthStatus() == Authenticated && !connection.IsStopped();
}

}  // namespace

std::shared_ptr<InterProcessNetwork> InterProcessNetwork::Create(
    std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<IProcessConnectionRegistrar> registrar,
    HandlerPtr tcpHandler, HandlerPtr thirdKindHandler, HandlerPtr intraHandler) {
    return std::shared_ptr<InterProcessNetwork>(
        new InterProcessNetwork(std::move(settings), std::move(registrar), std::move(tcpHandler),
                                std::move(thirdKindHandler), std::move(intraHandler)));
}

InterProcessNetwork::InterProcessNetwork(std::shared_ptr<flsettings::ISettings> settings,
                                         std::shared_ptr<IProcessConnectionRegistrar> registrar,
                                         HandlerPtr tcpHandler, HandlerPtr thirdKindHandler,
                                         HandlerPtr intraHandler)
    : m_settings(std::move(settings)),
      m_registrar(std::move(registrar)),
      m_tcpHandler(std::move(tcpHandler)),
      m_thirdKindHandler(std::move(thirdKindHandler)),
      m_intraHandler(std::move(intraHandler)),
      m_secrets(flinterprocessbase::IpcSecrets::Get()) {}

InterProcessNetwork::~InterProcessNetwork() = default;

void InterProcessNetwork::ResetQueueWarningThresholdForTests() {
    g_queueWarningThreshold.store(InitialQueueWarningThreshold);
}

std::vector<uint32_t> InterProcessNetwork::GetQueuedMasksForTests(uint32_t osSession) {
    flplatform::MutexLock lock(m_queueMutex);
    std::vector<uint32_t> masks;
    const auto queue = m_pendingQueues.find(osSession);
    if (queue != m_pendingQueues.end()) {
        for (const auto& entry : queue->second) masks.push_back(entry.mask);
    }
    return masks;
}

void InterProcessNetwork::SetReconnectListener(std::weak_ptr<ReconnectListener> listener) {
    flplatform::MutexLock lock(m_listenerMutex);
    m_reconnectListener = std::move(listener);
}

void InterProcessNetwork::RegisterCommandHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                                 const HandlerEntry& handler) {
    auto& dispatcher = m_dispatchers[commandClass];
    if (!dispatcher) dispatcher = std::make_shared<flinterprocessbase::NetworkCommandDispatcher>();
    dispatcher->RegisterHandler(commandTypes, handler);
}

void InterProcessNetwork::SetDefaultHandler(uint8_t commandClass, const HandlerEntry& handler) {
    auto& dispatcher = m_dispatchers[commandClass];
    if (!dispatcher) dispatcher = std::make_shared<flinterprocessbase::NetworkCommandDispatcher>();
    dispatcher->SetDefaultHandler(handler);
}

// ---- Start and stop ----

void InterProcessNetwork::Start() {
    const std::weak_ptr<InterProcessNetwork> weakSelf = shared_from_this();
    const IIpcConnectionHandler::EventFunction callback =
        [weakSelf](std::weak_ptr<flprocessconnector::ProcessConnector> connection,
                   IProcessConnector::EventFuncError code) {
            if (const auto self = weakSelf.lock()) self->OnConnectionEvent(connection, code);
        };
    for (const auto& handler : {m_tcpHandler, m_intraHandler, m_thirdKindHandler}) {
        if (handler) handler->Start(callback);
    }
}

void InterProcessNetwork::Stop() {
    for (const auto& handler : {m_tcpHandler, m_intraHandler, m_thirdKindHandler}) {
        if (handler) handler->Stop();
    }
}

void InterProcessNetwork::OnConnectionEvent(
    const std::weak_ptr<flprocessconnector::ProcessConnector>& weakConnection,
    IProcessConnector::EventFuncError code) {
    const auto connection = weakConnection.lock();
    if (!connection) return;
    switch (code) {
        case IProcessConnector::EventFuncError_ReadFailed:
        case IProcessConnector::EventFuncError_Closed:
        case IProcessConnector::EventFuncError_ConnectionBroken:
            ProcessDisconnected(connection, code);
            break;
        case IProcessConnector::EventFuncError_None:
            while (const auto command = connection->GetNextCommand()) {
                if (HandleCommand(command, connection) == 1) break;
            }
            break;
        default:
            break;
    }
}

// ---- One received command ----

int InterProcessNetwork::HandleCommand(const std::shared_ptr<flhelper::BCommand>& command,
                                       const Connection& connection) {
    const uint32_t mask = command->GetParamUInt32(ParamDestinationMask).second;
    if (connection->GetIPCAuthStatus() != Authenticated)
        return HandleIpcAuthenticationCommand(*command, connection);

    try {
        flhelper::UnpackRoutingInfo(*command);
    } catch (const flstd::CException& error) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"InterProcessNetwork::HandleCommand: malformed routing block in "
                                     L"%1%, dropped: %2%") %
                          command->ToString() % flstd::Utf8ToWide(error.what()));
        return 0;
    }

    const bool direct = IsDirectControlType(*command);
    const uint32_t session = SessionOf(*connection);
    const bool sessionKnown = session != InvalidSession;

    if (sessionKnown && (mask & LocalProcessTypes) != 0) {
        flhelper::BCommand copy(*command);
        SendCommand(copy, mask & LocalProcessTypes, session, direct);
    }
    if (sessionKnown && (mask & SecondGuiType) != 0) {
        flhelper::BCommand copy(*command);
        SendCommand(copy, SecondGuiType, session, true);
    }
    for (const auto& remote : RemoteManagementTypes) {
        if ((mask & remote.type) != 0 && remote.allowed()) {
            flhelper::BCommand copy(*command);
            SendCommandToRemoteManagementService(copy, remote.type, direct);
        }
    }

    if ((mask & ServiceType) != 0) {
        bool handled = false;
        const auto found = m_dispatchers.find(command->GetCommandClass());
        if (found != m_dispatchers.end()) handled = found->second->HandleCommand(command, connection);
        if (command->GetCommandClass() == ControlClass && !handled)
            ProcessControlCommand(command, connection);
    }

    if ((mask & LocalProcessTypes) != 0 && !sessionKnown) {
        // The local handling (Control_InitIPC) may have told us the session meanwhile.
        const uint32_t sessionNow = SessionOf(*connection);
        if (sessionNow != InvalidSession) {
            flhelper::BCommand copy(*command);
            SendCommand(copy, mask & LocalProcessTypes, sessionNow, direct);
        } else {
            FL_LOG_FORMAT(
                LogLevelWarning,
                boost::wformat(L"InterProcessNetwork::HandleCommand: Could not send to target because "
                               L"session ID is unknown: %1%") %
                    command->ToString());
        }
    }
    return 0;
}

// ---- Authentication ----

bool InterProcessNetwork::IsTrustedPeer(const Connection& connection) {
    if (connection->GetType() != IProcessConnector::ProcessConnectorType_Tcp) return true;
    const std::optional<flplatform::PeerCredentials> peer = connection->GetPeerCredentials();
    if (!peer) {
        // The accept server drops every connection whose peer it cannot read, so an unknown peer is
        // refused rather than trusted.
        FL_LOG(LogLevelError,
               L"InterProcessNetwork::HandleIpcAuthenticationCommand refused peer without credentials");
        return false;
    }
    if (peer->uid == 0 || peer->uid == flplatform::PeerCredentialsReader::OwnEffectiveUid()) return true;
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"InterProcessNetwork::HandleIpcAuthenticationCommand refused peer uid=%1% "
                                 L"pid=%2%") %
                      peer->uid % peer->pid);
    return false;
}

int InterProcessNetwork::HandleIpcAuthenticationCommand(const flhelper::BCommand& command,
                                                        const Connection& connection) {
    if (connection->GetIPCAuthStatus() == AuthNotStarted) {
        ForgetRefusedConnections();
        // Another user's process must not even learn our answer to its nonce.
        if (!IsTrustedPeer(connection)) return FailAuthentication(connection);
    }
    if (command.GetCommandClass() != ControlClass || command.GetCommandType() != Control_IPCAuth) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"InterProcessNetwork::HandleIpcAuthenticationCommand expected "
                                     L"Control_IPCAuth, received CC=%1% CT=%2%") %
                          static_cast<unsigned>(command.GetCommandClass()) %
                          static_cast<unsigned>(command.GetCommandType()));
        return FailAuthentication(connection);
    }
    return Received_IPCAuth(command, connection);
}

int InterProcessNetwork::Received_IPCAuth(const flhelper::BCommand& command, const Connection& connection) {
    const int state = connection->GetIPCAuthStatus();
    if (state == AuthNotStarted) {
        // The peer spoke first: answer its nonce and challenge it with ours.
        const flstd::ByteArrayWrapper peerNonce = command.GetParam(ParamNonce);
        const auto answerHash = flhelper::CreateMD5Hash();
        flhelper::MD5HashUpdate(answerHash, peerNonce.GetData(), peerNonce.GetLength());
        flhelper::MD5HashUpdate(answerHash, m_secrets.answer.data(), m_secrets.answer.size());

        flhelper::BCommand answer(Control_IPCAuth, ControlClass);
        answer.AddParamByteArray(ParamDigest, flhelper::MD5HashFinal(answerHash));
        const flstd::ByteArrayWrapper nonce = flencrypt::RandomSource::GenerateBytes(16);
        flhelper::MD5HashUpdate(connection->GetAuthHash(), nonce.GetData(), nonce.GetLength());
        answer.AddParamByteArray(ParamNonce, nonce);
        SendOnConnection(answer, connection);
        connection->SetIPCAuthStatus(AuthChallengeSent);
        return 0;
    }
    if (state == AuthChallengeSent) {
        const auto expected = flhelper::CopyMD5Hash(connection->GetAuthHash());
        flhelper::MD5HashUpdate(expected, m_secrets.check.data(), m_secrets.check.size());
        if (command.HasParam(ParamDigest) &&
            flhelper::MD5HashVerify(expected, command.GetParam(ParamDigest))) {
            connection->SetIPCAuthStatus(Authenticated);
            return 0;
        }
        FL_LOG(LogLevelError, L"InterProcessNetwork::Received_IPCAuth() invalid response");
        return FailAuthentication(connection);
    }
    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(L"InterProcessNetwork::Received_IPCAuth() invalid IPCAuthStatus %1%") % state);
    return FailAuthentication(connection);
}

int InterProcessNetwork::FailAuthentication(const Connection& connection) {
    connection->SetIPCAuthStatus(AuthFailed);
    // Closing without an event never reaches ProcessDisconnected, so the handler keeps listing the
    // connection until ForgetRefusedConnections, which the next connection's first command runs.
    connection->CloseConnection(IProcessConnector::EventFuncError_None);
    return 1;
}

void InterProcessNetwork::ForgetRefusedConnections() {
    // Run when a connection starts authenticating rather than at the refusal itself, so that the refused
    // connection (and its state) stays visible until then while each new attempt, however many another
    // user makes, leaves at most its own refusal behind.
    for (const auto& handler : {m_tcpHandler, m_intraHandler, m_thirdKindHandler}) {
        if (!handler) continue;
        for (const auto& listed : handler->GetConnections()) {
            if (listed && listed->GetIPCAuthStatus() == AuthFailed) handler->RemoveConnection(listed);
        }
    }
}

// ---- Control commands nobody else took ----

void InterProcessNetwork::ProcessControlCommand(const std::shared_ptr<flhelper::BCommand>& command,
                                                const Connection& connection) {
    switch (command->GetCommandType()) {
        case Control_SettingChange:
            ProcessSettingChange(*command);
            break;
        case Control_RemoveInvitation:
            InvitationTextStore::Remove(command->GetParamInt32(1).second, command->GetParamUInt32(2).second);
            break;
        case Control_DisconnectIPC:
            ReceivedDisconnectIPC(*command, connection);
            break;
        case Control_MasterOptionChange:
            HandleMasterOptionChange(*command);
            break;
        case Control_KeepAliveReconnect: {
            if (const auto client = GetKeepAliveClient()) client->Reconnect();
            const auto [found, reconnect] = command->GetParamBool(1);
            if (found != 0 && reconnect) {
                std::shared_ptr<ReconnectListener> listener;
                {
                    flplatform::MutexLock lock(m_listenerMutex);
                    listener = m_reconnectListener.lock();
                }
                if (listener) listener->OnReconnectRequested();
            }
            break;
        }
        case Control_SendAllMachineSettings:
            SendMachineSettingsToAll(*command, connection);
            break;
        case Control_Ping:
            if (!command->HasParam(1)) {
                flhelper::BCommand answer(Control_Ping, ControlClass, *command);
                answer.AddParamBool(1, true);
                SendOnConnection(answer, connection);
            }
            break;
        case Control_IPC_Connected:
            HandleProcessConnected(connection);
            break;
        default:
            break;
    }
}

void InterProcessNetwork::ProcessSettingChange(const flhelper::BCommand& command) {
    const std::wstring name = command.GetParamString(1).second;
    if (name.empty() || !m_settings) return;
    if ((m_settings->GetPropertyAttribute(name) & OptionsPasswordProtected) != 0) {
        const std::wstring password = flstd::Utf8ToWide(command.GetParamNarrowString(7).second);
        if (!flshared::CheckOptionsPasswordHash(m_settings->GetByteArray(L"OptionsPasswordHash"), password)) {
            FL_LOG(
                LogLevelError,
                L"InterprocessNetwork::ProcessControlCommand: Unauthenticated option change, discarding...");
            return;
        }
    }
    const flsettings::SettingValue value = flhelper::GetParamVariant(command, 2, 5).second;
    const flsettings::SettingValue previous = flhelper::GetParamVariant(command, 4, 6).second;
    m_settings->SetRemoteableValue(name, previous, value);
}

void InterProcessNetwork::SendMachineSettingsToAll(const flhelper::BCommand& request,
                                                   const Connection& connection) {
    const auto machineSettings = GetMachineSettings();
    if (machineSettings) machineSettings->GetEncryptedValue(false);
    flhelper::BCommand answer(Control_SendAllMachineSettings, ControlClass, request);
    if (machineSettings) {
        for (const auto& established : GetEstablishedConnections()) {
            ConnectorMachineSettingsConnection target(established);
            machineSettings->SendAllMachineSettings(target);
        }
    }
    SendOnConnection(answer, connection);
}

// ---- Sending ----

bool InterProcessNetwork::PrepareForSending(flhelper::BCommand& command) {
    if (command.GetParamUInt32(flhelper::BCommand::ParamCommandID).second == 0) {
        command.AddParamUInt32(flhelper::BCommand::ParamCommandID, flhelper::GetNextBCommandID());
    }
    try {
        flhelper::PackRoutingInfo(command);
    } catch (const flstd::CException& error) {
        // Sent without its routing block the command would reach its receivers incomplete.
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"InterProcessNetwork::PrepareForSending: routing block too large "
                                     L"CC=%1% CT=%2%, not sent: %3%") %
                          static_cast<unsigned>(command.GetCommandClass()) %
                          static_cast<unsigned>(command.GetCommandType()) % flstd::Utf8ToWide(error.what()));
        return false;
    }
    return true;
}

void InterProcessNetwork::SendOnConnection(flhelper::BCommand& command, const Connection& connection) {
    if (!PrepareForSending(command)) return;
    connection->SendCommand(command);
}

bool InterProcessNetwork::SendCommand(flhelper::BCommand& command, uint32_t mask, uint32_t osSession,
                                      bool direct) {
    if (!PrepareForSending(command)) return false;
    uint32_t reached = 0;
    for (const auto& connection : GetAllConnections()) {
        if (!IsEstablished(*connection) || (connection->GetProcessType() & mask) == 0) continue;
        if (osSession == InvalidSession) {
            connection->SendCommand(command);
            continue;
        }
        if (SessionOf(*connection) != osSession) continue;
        if (direct) {
            connection->SendCommand(command);
        } else {
            SendOrQueueCommand(command, connection);
        }
        reached |= connection->GetProcessType();
    }
    if (osSession == InvalidSession) return true;
    const uint32_t missing = mask & ~reached;
    if (missing != 0 && !direct) {
        QueueCommandForSession(command, osSession, missing);
        return false;
    }
    return true;
}

void InterProcessNetwork::SendOrQueueCommand(const flhelper::BCommand& command,
                                             const Connection& connection) {
    const uint32_t session = SessionOf(*connection);
    const uint32_t type = connection->GetProcessType();
    {
        flplatform::MutexLock lock(m_queueMutex);
        const auto queue = m_pendingQueues.find(session);
        if (queue != m_pendingQueues.end() && !m_readySet.contains(connection)) {
            if (!queue->second.empty() && queue->second.back().command == command) {
                queue->second.back().mask |= type;
            } else {
                AppendLocked(queue->second, {command, type}, session);
            }
            return;
        }
    }
    connection->SendCommand(command);
}

void InterProcessNetwork::QueueCommandForSession(const flhelper::BCommand& command, uint32_t osSession,
                                                 uint32_t mask) {
    flplatform::MutexLock lock(m_queueMutex);
    Queue& queue = m_pendingQueues[osSession];
    AppendLocked(queue, {command, mask}, osSession);
    std::size_t threshold = g_queueWarningThreshold.load();
    while (queue.size() > threshold) {
        if (g_queueWarningThreshold.compare_exchange_weak(threshold, threshold * 2)) {
            FL_LOG_FORMAT(LogLevelInfo,
                          boost::wformat(L"Warning send queue size:%1%, sessionID = %2%, destination = %3%") %
                              queue.size() % osSession % mask);
            break;
        }
    }
}

void InterProcessNetwork::AppendLocked(Queue& queue, QueuedCommand entry, uint32_t osSession) {
    queue.push_back(std::move(entry));
    if (queue.size() <= MaxQueuedCommandsPerSession) return;
    const flhelper::BCommand& dropped = queue.front().command;
    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(L"InterProcessNetwork::QueueCommandForSession: queue full, dropped CC=%1% CT=%2% "
                       L"sessionID = %3%") %
            static_cast<unsigned>(dropped.GetCommandClass()) %
            static_cast<unsigned>(dropped.GetCommandType()) % osSession);
    queue.pop_front();
}

void InterProcessNetwork::FlushQueuedCommands(const Connection& connection) {
    const uint32_t session = SessionOf(*connection);
    const uint32_t type = connection->GetProcessType();
    flplatform::MutexLock lock(m_queueMutex);
    const auto queue = m_pendingQueues.find(session);
    if (queue != m_pendingQueues.end()) {
        for (auto entry = queue->second.begin(); entry != queue->second.end();) {
            if ((entry->mask & type) != 0) {
                connection->SendCommand(entry->command);
                entry->mask &= ~type;
            }
            entry = entry->mask == 0 ? queue->second.erase(entry) : std::next(entry);
        }
    }
    m_readySet.insert(connection);
}

void InterProcessNetwork::RemoveQueuedCommands(uint32_t osSession, int32_t tag) {
    const uint32_t running = GetRunningProcessMask(osSession);
    flplatform::MutexLock lock(m_queueMutex);
    const auto queue = m_pendingQueues.find(osSession);
    if (queue == m_pendingQueues.end()) return;
    for (auto entry = queue->second.begin(); entry != queue->second.end();) {
        if (entry->command.GetParamInt32(ParamSessionTag).second == tag) entry->mask &= running;
        entry = entry->mask == 0 ? queue->second.erase(entry) : std::next(entry);
    }
}

void InterProcessNetwork::LeaveReadySet(const Connection& connection) {
    flplatform::MutexLock lock(m_queueMutex);
    m_readySet.erase(connection);
}

void InterProcessNetwork::SendCommandToRemoteManagementService(flhelper::BCommand& command,
                                                               uint32_t processType, bool direct) {
    // SendCommand reaches every process of the type in a session, so each session is sent to once.
    std::set<uint32_t> sessions;
    for (const auto& connection : GetAllConnections()) {
        if (IsEstablished(*connection) && connection->GetProcessType() == processType)
            sessions.insert(SessionOf(*connection));
    }
    // InvalidSession stands for every session, which already includes the others.
    if (sessions.contains(InvalidSession)) sessions = {InvalidSession};
    for (const uint32_t session : sessions) {
        flhelper::BCommand copy(command);
        if (!SendCommand(copy, processType, session, direct)) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"InterProcessNetwork::SendCommandToRemoteManagementService(): Failed to send "
                               L"command to remote management processes of type %1% in session %2%.") %
                    processType % session);
        }
    }
}

void InterProcessNetwork::SendSettingToProcesses(const std::wstring& name,
                                                 const flsettings::SettingValue& value, uint32_t osSession,
                                                 uint32_t typeMask) {
    for (const auto& connection : GetEstablishedConnections()) {
        if ((connection->GetProcessType() & typeMask) == 0) continue;
        if (osSession != InvalidSession && SessionOf(*connection) != osSession) continue;
        flhelper::BCommand command(Control_SettingChange, ControlClass);
        command.AddParamString(1, name);
        flhelper::AddParamAny(command, 2, value, 5);
        SendOnConnection(command, connection);
    }
}

void InterProcessNetwork::SetSessionValueForProcesses(uint32_t osSession, const flhelper::CorvaneID& value,
                                                      uint32_t typeMask) {
    for (const auto& connection : GetEstablishedConnections()) {
        if (SessionOf(*connection) == osSession && (connection->GetProcessType() & typeMask) != 0) {
            connection->SetSessionValue(static_cast<int>(value.GetValue()));
        }
    }
}

uint32_t InterProcessNetwork::GetRunningProcessMask(uint32_t osSession) {
    uint32_t mask = ServiceType;
    for (const auto& connection : GetEstablishedConnections()) {
        if (osSession == InvalidSession || SessionOf(*connection) == osSession)
            mask |= connection->GetProcessType();
    }
    return mask;
}

InterProcessNetwork::ConnectionList InterProcessNetwork::GetAllConnections() {
    ConnectionList all;
    for (const auto& handler : {m_tcpHandler, m_intraHandler, m_thirdKindHandler}) {
        if (!handler) continue;
        for (auto& connection : handler->GetConnections()) {
            if (connection) all.push_back(std::move(connection));
        }
    }
    return all;
}

InterProcessNetwork::ConnectionList InterProcessNetwork::GetEstablishedConnections() {
    ConnectionList established;
    for (auto& connection : GetAllConnections()) {
        if (IsEstablished(*connection)) established.push_back(std::move(connection));
    }
    return established;
}

// ---- Termination ----

void InterProcessNetwork::TerminateAllProcesses() {
    flhelper::BCommand command(Control_TerminateProcess, ControlClass);
    SendCommand(command, AllOtherProcesses, InvalidSession, true);
}

void InterProcessNetwork::TerminateProcessesInSession(uint32_t osSession, uint32_t spareMask) {
    flhelper::BCommand command(Control_TerminateProcess, ControlClass);
    SendCommand(command, ~spareMask & AllOtherProcesses, osSession, true);
}

void InterProcessNetwork::SetTerminateRequested(uint32_t osSession, uint32_t processType, bool flag) {
    if (osSession == InvalidSession) return;
    for (const auto& connection : GetAllConnections()) {
        if (SessionOf(*connection) == osSession && connection->GetProcessType() == processType) {
            connection->SetSessionFlag(flag);
        }
    }
}

void InterProcessNetwork::TerminateProcessInSession(uint32_t osSession, uint32_t processType,
                                                    int32_t processId, int32_t flag) {
    bool matched = false;
    for (const auto& connection : GetAllConnections()) {
        if (SessionOf(*connection) != osSession || connection->GetProcessType() != processType) continue;
        if (processId != 0 && connection->GetProcessId() != processId) continue;
        matched = true;
        FL_LOG_FORMAT(LogLevelInfo,
                      boost::wformat(L"InterProcessNetwork::TerminateProcessInSession session=%1%, "
                                     L"ptype=%2%") %
                          osSession % processType);
        connection->SetSessionFlag(flag == 1);
        flhelper::BCommand command(Control_TerminateProcess, ControlClass);
        if (flag == 1) command.AddParamBool(2, true);
        SendOnConnection(command, connection);
    }
    if (matched || processId == 0) return;
    FL_LOG_FORMAT(LogLevelInfo,
                  boost::wformat(L"InterProcessNetwork::TerminateProcessInSession(): process %1% in "
                                 L"session %2%, type %3% that should be terminated isn't connected") %
                      processId % osSession % processType);
    flplatform::MutexLock lock(m_terminatedMutex);
    m_terminatedProcesses[processId] = GetMonotonicTimeSeconds();
}

void InterProcessNetwork::HandleProcessConnected(const Connection& connection) {
    bool terminate = false;
    {
        flplatform::MutexLock lock(m_terminatedMutex);
        const auto entry = m_terminatedProcesses.find(connection->GetProcessId());
        if (entry != m_terminatedProcesses.end()) {
            terminate = GetMonotonicTimeSeconds() - entry->second < TerminationMemorySeconds;
            m_terminatedProcesses.erase(entry);
        }
    }
    if (terminate) {
        flhelper::BCommand command(Control_TerminateProcess, ControlClass);
        SendOnConnection(command, connection);
        return;
    }
    FlushQueuedCommands(connection);
    if (m_registrar) {
        m_registrar->TriggerProcessConnected(connection->GetConnectedProcessInfo(),
                                             connection->GetConnectedProcessInfoExtended());
    }
}

// ---- Losing a process ----

InterProcessNetwork::HandlerPtr InterProcessNetwork::HandlerOfKind(int kind) const {
    switch (kind) {
        case 1:
            return m_tcpHandler;
        case 2:
            return m_intraHandler;
        case 3:
            return m_thirdKindHandler;
        default:
            return nullptr;
    }
}

void InterProcessNetwork::ProcessDisconnected(const Connection& connection,
                                              IProcessConnector::EventFuncError code) {
    const bool wasAuthenticated = connection->GetIPCAuthStatus() == Authenticated;
    uint32_t reason = ReasonReadFailed;
    if (wasAuthenticated) {
        connection->SetIPCAuthStatus(AuthNotStarted);
        if (code == IProcessConnector::EventFuncError_Closed || connection->GetSessionFlag()) {
            FL_LOG_FORMAT(LogLevelInfo,
                          boost::wformat(L"InterProcessNetwork::ProcessDisconnected(): ConnectionClosed "
                                         L"session=%1% ptype=%2%") %
                              SessionOf(*connection) % connection->GetProcessType());
            reason = ReasonConnectionClosed;
        } else {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"InterProcessNetwork::ProcessDisconnected(): ReadFailed "
                                         L"session=%1% ptype=%2%") %
                              SessionOf(*connection) % connection->GetProcessType());
        }
        // A stopped connection is one whose departure ReceivedDisconnectIPC already announced.
        if (!connection->IsStopped()) NotifyProcessDisconnected(connection, reason);
    }
    if (const auto handler = HandlerOfKind(connection->GetType())) handler->RemoveConnection(connection);
    if (wasAuthenticated && !connection->IsStopped() && m_registrar) {
        m_registrar->TriggerProcessDisconnected(connection->GetConnectedProcessInfo(), reason);
    }
    LeaveReadySet(connection);
}

void InterProcessNetwork::ReceivedDisconnectIPC(const flhelper::BCommand& command,
                                                const Connection& connection) {
    const int32_t reason = command.GetParamInt32(1).second;
    FL_LOG_FORMAT(LogLevelInfo,
                  boost::wformat(L"InterProcessNetwork: Received DisconnectIPC from processID %1% "
                                 L"(ProcessType: %2% in Session %3%) with reason %4%") %
                      connection->GetProcessId() % connection->GetProcessType() % SessionOf(*connection) %
                      reason);
    connection->Stop();
    if (m_registrar) {
        m_registrar->TriggerProcessDisconnected(connection->GetConnectedProcessInfo(),
                                                static_cast<uint32_t>(reason));
    }
    NotifyProcessDisconnected(connection, static_cast<uint32_t>(reason));
    LeaveReadySet(connection);
}

void InterProcessNetwork::NotifyProcessDisconnected(const Connection& connection, uint32_t reason) {
    const uint32_t type = connection->GetProcessType();
    flhelper::BCommand command(Control_DisconnectIPC, ControlClass);
    command.AddParamUInt32(1, reason);
    const std::wstring name = flinterprocessbase::DisconnectReasonText(reason);
    if (!name.empty()) command.AddParamString(7, name);
    command.AddParamInt32(2, static_cast<int32_t>(type));
    SendCommand(command, ~type & AllOtherProcesses, SessionOf(*connection), true);
}

}  // namespace flnetwork
