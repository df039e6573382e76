#include "Core/InterProcess/Network/IpcInitConnectionDarwin.h"

#include <boost/format.hpp>
#include <optional>

#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"

namespace flnetwork {

namespace {

constexpr uint8_t ControlClass = 1;
constexpr uint8_t Control_InitIPC = 1;
constexpr uint8_t ParamProcessId = 1;
constexpr uint8_t ParamOsSession = 17;

// The kernel's record of a stream-channel peer; nothing for an intra-process one.
std::optional<flplatform::PeerCredentials> StreamPeer(
    const flprocessconnector::IProcessConnector& connection) {
    if (connection.GetType() != flprocessconnector::IProcessConnector::ProcessConnectorType_Tcp) {
        return std::nullopt;
    }
    const auto* connector = dynamic_cast<const flprocessconnector::ProcessConnector*>(&connection);
    return connector ? connector->GetPeerCredentials() : std::nullopt;
}

}  // namespace

std::shared_ptr<IpcInitConnectionDarwin> IpcInitConnectionDarwin::Create(
    std::shared_ptr<MachineSettingsAdapter> machineSettings,
    std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub,
    std::shared_ptr<IProcessConnectionRegistrar> registrar,
    std::shared_ptr<SessionStateProvider> sessionStateProvider, flversion::BuildVersion version) {
    std::shared_ptr<IpcInitConnectionDarwin> handler(
        new IpcInitConnectionDarwin(std::move(machineSettings), std::move(hub), std::move(registrar),
                                    std::move(sessionStateProvider), std::move(version)));
    handler->RegisterWithHub();
    return handler;
}

bool IpcInitConnectionDarwin::HandleIpcCommand(
    std::shared_ptr<flhelper::BCommand> command,
    std::shared_ptr<flprocessconnector::IProcessConnector> connector) {
    if (command && connector && command->GetCommandClass() == ControlClass &&
        command->GetCommandType() == Control_InitIPC) {
        if (const std::optional<flplatform::PeerCredentials> peer = StreamPeer(*connector)) {
            const int32_t declared = command->GetParamInt32(ParamProcessId).second;
            if (declared != peer->pid) {
                FL_LOG_FORMAT(
                    LogLevelWarning,
                    boost::wformat(L"IpcInitConnection::Received_Control_InitIPC: declared process id "
                                   L"%1% replaced by peer process id %2%") %
                        declared % peer->pid);
                // A copy: the command may be shared with other handlers.
                auto amended = std::make_shared<flhelper::BCommand>(*command);
                amended->AddParamInt32(ParamProcessId, peer->pid);
                command = std::move(amended);
            }
        }
    }
    return IpcInitConnection::HandleIpcCommand(std::move(command), std::move(connector));
}

IpcInitConnection::SessionLookup IpcInitConnectionDarwin::LookupSession(
    int32_t /*processId*/, const flhelper::BCommand& command,
    const flprocessconnector::IProcessConnector& connection) {
    if (connection.GetType() == flprocessconnector::IProcessConnector::ProcessConnectorType_Tcp) {
        const std::optional<flplatform::PeerCredentials> peer = StreamPeer(connection);
        if (!peer) return {false, 0};
        return {true, peer->uid};
    }
    return {true, command.GetParamUInt32(ParamOsSession).second};
}

}  // namespace flnetwork
