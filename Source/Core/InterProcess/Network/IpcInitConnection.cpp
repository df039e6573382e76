#include "Core/InterProcess/Network/IpcInitConnection.h"

#include <boost/format.hpp>
#include <string>

#include "Core/Helper/Command/BCommandID.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/DisconnectReasonText.h"
#include "Core/InterProcess/Network/ConnectorMachineSettingsConnection.h"
#include "Core/InterProcess/Network/IInterProcessNetwork.h"
#include "Core/InterProcess/Network/IProcessConnectionRegistrar.h"
#include "Core/InterProcess/Network/SessionStateProvider.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Core/Management/ClientBase/ProductCode.h"
#include "Core/Settings/MachineSettings/MachineSettingsAdapter.h"
#include "Core/StatisticsEvents/ClientStatistics/ClientStatistics.h"

namespace flnetwork {

namespace {

using flprocessconnector::IProcessConnector;

constexpr uint8_t ControlClass = 1;
constexpr uint8_t Control_InitIPC = 1;
constexpr uint8_t Control_InitIPC_Response = 2;
constexpr uint8_t Control_DisconnectIPC = 22;
constexpr uint8_t Control_LateInitResponse = 108;
constexpr int32_t HandlerPriority = 4;

constexpr uint32_t GuiType = 2;
constexpr uint32_t ExternalApiType = 16;
constexpr uint32_t SecondGuiType = 0x100000;
constexpr int32_t SupportedExternalApiVersion = 2;
constexpr uint32_t MaxRemoteManagementIpcVersion = 1;

constexpr uint32_t ReasonIncompatibleVersion = 8;
constexpr uint32_t ReasonExternalApiTooNew = 9;

// The remote-management process types whose edition rule lets them in with the IPC-version check.
bool IsAdmittedRemoteManagementType(uint32_t type) {
    switch (type) {
        case 0x200:
            return flversion::EditionRule23();
        case 0x8000:
            return flversion::EditionRule24();
        case 0x10000:
            return flversion::EditionRule26();
        case 0x400000:
            return flversion::EditionRule29();
        default:
            return false;
    }
}

bool MatchesVersionPart(const flhelper::BCommand& command, uint8_t id, uint32_t own) {
    const auto [found, text] = command.GetParamString(id);
    return found != 0 && !text.empty() && text == std::to_wstring(own);
}

void Send(flhelper::BCommand& command, const std::shared_ptr<IProcessConnector>& connection) {
    command.AddParamUInt32(flhelper::BCommand::ParamCommandID, flhelper::GetNextBCommandID());
    connection->SendCommand(command);
}

}  // namespace

IpcInitConnection::IpcInitConnection(std::shared_ptr<MachineSettingsAdapter> machineSettings,
                                     std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub,
                                     std::shared_ptr<IProcessConnectionRegistrar> registrar,
                                     std::shared_ptr<SessionStateProvider> sessionStateProvider,
                                     flversion::BuildVersion version)
    : m_machineSettings(std::move(machineSettings)),
      m_hub(std::move(hub)),
      m_registrar(std::move(registrar)),
      m_sessionStateProvider(std::move(sessionStateProvider)),
      m_version(std::move(version)) {}

IpcInitConnection::~IpcInitConnection() = default;

void IpcInitConnection::RegisterWithHub() {
    if (!m_hub) return;
    m_hub->RegisterCommandHandler(ControlClass, {Control_InitIPC, Control_LateInitResponse},
                                  {HandlerPriority, weak_from_this()});
}

void IpcInitConnection::SendManagerStatisticsEvent() { flclientstatistics::SendManagerStatistics(); }

bool IpcInitConnection::HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                                         std::shared_ptr<IProcessConnector> connector) {
    if (!command || !connector) return false;
    switch (command->GetCommandType()) {
        case Control_InitIPC:
            Received_Control_InitIPC(*command, connector);
            return true;
        case Control_LateInitResponse:
            ReceivedLateResponseRequest(connector);
            return true;
        default:
            return false;
    }
}

void IpcInitConnection::Received_Control_InitIPC(const flhelper::BCommand& command,
                                                 const std::shared_ptr<IProcessConnector>& connection) {
    const uint32_t processType = command.GetParamUInt32(2).second;
    const int32_t processId = command.GetParamInt32(1).second;
    connection->SetProcessType(processType);
    connection->SetProcessId(processId);
    FL_LOG_FORMAT(
        LogLevelVerbose,
        boost::wformat(L"IpcInitConnection::Received_Control_InitIPC: Connecting process: %1%") % processId);

    const auto [found, osSession] = LookupSession(processId, command, *connection);
    if (!found) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"Process IPC connection failed, session not found: type = %1% pid = %2%") %
                processType % processId);
        return;
    }

    if (processType == SecondGuiType && m_hub) {
        // Only one process of the second user-interface kind may run: the others are told to go. Each is
        // named by its process id, since by session and type alone one whose session is not known yet
        // would match this newcomer too.
        for (const auto& other : m_hub->GetAllConnections()) {
            if (static_cast<const IProcessConnector*>(other.get()) == connection.get()) continue;
            if (other->GetProcessType() != SecondGuiType) continue;
            m_hub->TerminateProcessInSession(static_cast<uint32_t>(other->GetSessionId()), SecondGuiType,
                                             other->GetProcessId(), 1);
        }
    }

    connection->SetSessionId(static_cast<int>(osSession));
    flprocessconnector::ConnectedProcessInfoExtended extended;
    extended.text1 = command.GetParamString(4).second;
    extended.text2 = command.GetParamString(5).second;
    extended.text3 = command.GetParamString(6).second;
    extended.value1 = command.GetParamUInt32(14).second;
    extended.value2 = command.GetParamUInt32(15).second;
    extended.flag = command.GetParamBool(7).second;
    connection->SetConnectedProcessInfoExtended(extended);

    const uint32_t peerEdition = flclientbase::EditionIdFromText(extended.text2);
    const bool delayed = flversion::EditionRule31() && !flversion::IsMeetingJoinEditionId(peerEdition) &&
                         !flversion::IsSpontaneousSupportEditionId(peerEdition);

    if (IsAdmittedRemoteManagementType(processType)) {
        const auto [hasIpcVersion, ipcVersion] = command.GetParamUInt32(16);
        if (hasIpcVersion == 0 || ipcVersion > MaxRemoteManagementIpcVersion) {
            FL_LOG_FORMAT(LogLevelVerbose,
                          boost::wformat(L"IpcInitConnection::Received_Control_InitIPC: Kovalt "
                                         L"service version incompatible, process: %1%, IPC "
                                         L"version %2%") %
                              processId % ipcVersion);
            Reject(connection, ReasonIncompatibleVersion);
            return;
        }
        connection->SetInitResponsePending(true);
        SendMachineSettings(connection, delayed);
        SendInitIpcResponse(connection);
    } else if (processType == ExternalApiType) {
        const auto [hasApiVersion, apiVersion] = command.GetParamInt32(8);
        if (hasApiVersion == 0 || apiVersion != SupportedExternalApiVersion) {
            Reject(connection, ReasonExternalApiTooNew);
            return;
        }
        SendManagerStatisticsEvent();
        if (!delayed) SendInitIpcResponse(connection);
    } else {
        if (!MatchesVersionPart(command, 9, m_version.GetMajor()) ||
            !MatchesVersionPart(command, 10, m_version.GetMinor()) ||
            !MatchesVersionPart(command, 11, m_version.GetBuild())) {
            FL_LOG_FORMAT(
                LogLevelVerbose,
                boost::wformat(L"IpcInitConnection::Received_Control_InitIPC: version incompatible, "
                               L"process: %1%") %
                    processId);
            Reject(connection, ReasonIncompatibleVersion);
            return;
        }
        connection->SetInitResponsePending(true);
        SendMachineSettings(connection, delayed);
        // A delayed answer waits for type 108.
        if (!delayed) SendInitIpcResponse(connection);
    }

    if (m_registrar) m_registrar->TriggerProcessConnectionRequested(connection->GetConnectedProcessInfo());
}

void IpcInitConnection::SendMachineSettings(const std::shared_ptr<IProcessConnector>& connection,
                                            bool delayed) {
    if (!m_machineSettings) return;
    ConnectorMachineSettingsConnection target(connection);
    if (delayed) {
        m_machineSettings->SynchroniseAllInternalMachineSettings(target);
    } else {
        m_machineSettings->SendAllMachineSettings(target);
    }
}

void IpcInitConnection::ReceivedLateResponseRequest(const std::shared_ptr<IProcessConnector>& connection) {
    if (!connection->IsInitResponsePending() || IsAdmittedRemoteManagementType(connection->GetProcessType()))
        return;
    SendInitIpcResponse(connection);
    connection->SetInitResponsePending(false);
}

void IpcInitConnection::SendInitIpcResponse(const std::shared_ptr<IProcessConnector>& connection) {
    const uint32_t osSession = static_cast<uint32_t>(connection->GetSessionId());
    const uint32_t processType = connection->GetProcessType();
    FL_LOG_FORMAT(LogLevelVerbose,
                  boost::wformat(
                      L"IpcInitConnection::Received_Control_InitIPC: Send InitIPC_Response to process: %1%") %
                      connection->GetProcessId());
    flhelper::BCommand response(Control_InitIPC_Response, ControlClass);
    response.AddParamUInt32(6, 2);
    response.AddParamUInt32(1, 1);
    response.AddParamUInt32(3, m_hub ? m_hub->GetRunningProcessMask(osSession) : 1);
    response.AddParamUInt32(4, static_cast<uint32_t>(GetProcessId()));
    response.AddParamBool(5, IsProcessOwnerRoot());
    response.AddParamString(8, std::to_wstring(m_version.GetMajor()));
    response.AddParamString(9, std::to_wstring(m_version.GetMinor()));
    response.AddParamString(10, std::to_wstring(m_version.GetBuild()));
    if (processType == GuiType && m_sessionStateProvider) {
        response.AddParamBool(7, m_sessionStateProvider->GetSessionState(osSession));
    }
    Send(response, connection);
    connection->SetBrokenConnectionDetection(false);
}

void IpcInitConnection::Reject(const std::shared_ptr<IProcessConnector>& connection, uint32_t reason) {
    flhelper::BCommand refusal(Control_DisconnectIPC, ControlClass);
    refusal.AddParamUInt32(2, 1);
    refusal.AddParamUInt32(1, reason);
    const std::wstring name = flinterprocessbase::DisconnectReasonText(reason);
    if (!name.empty()) refusal.AddParamString(7, name);
    refusal.AddParamString(3, std::to_wstring(m_version.GetMajor()));
    refusal.AddParamString(4, std::to_wstring(m_version.GetMinor()));
    refusal.AddParamString(5, std::to_wstring(m_version.GetBuild()));
    refusal.AddParamUInt32(6, 2);
    Send(refusal, connection);
}

}  // namespace flnetwork
