#include "Core/InterProcess/Network/IpcInitConnectionDarwin.h"

namespace flnetwork {

namespace {
constexpr uint8_t ParamOsSession = 17;
}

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

IpcInitConnection::SessionLookup IpcInitConnectionDarwin::LookupSession(
    int32_t /*processId*/, const flhelper::BCommand& command,
    const flprocessconnector::IProcessConnector& /*connection*/) {
    return {true, command.GetParamUInt32(ParamOsSession).second};
}

}  // namespace flnetwork
