#include "Core/InterProcess/Network/IpcFactoryDarwin.h"

#include <utility>

#include "Core/InterProcess/Network/IpcInitConnectionDarwin.h"

namespace flnetwork {

std::shared_ptr<IpcInitConnection> IpcFactoryDarwin::CreateIpcInitConnection(
    std::shared_ptr<MachineSettingsAdapter> machineSettings, Hub hub,
    std::shared_ptr<IProcessConnectionRegistrar> registrar,
    std::shared_ptr<SessionStateProvider> sessionStateProvider, const flversion::BuildVersion& version) {
    // The creator registers the handler with the hub for Control_InitIPC and the late response request.
    return IpcInitConnectionDarwin::Create(std::move(machineSettings), std::move(hub), std::move(registrar),
                                           std::move(sessionStateProvider), version);
}

}  // namespace flnetwork
