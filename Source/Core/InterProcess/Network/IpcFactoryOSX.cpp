#include "Core/InterProcess/Network/IpcFactoryOSX.h"

#include <utility>

#include "Core/InterProcess/Base/PrioritizedHandler.h"
#include "Core/InterProcess/Network/IInterProcessNetwork.h"
#include "Core/InterProcess/Network/IpcFactoryDarwin.h"
#include "Core/InterProcess/Network/IpcInitConnection.h"
#include "Core/InterProcess/Network/IpcProcessHandlerOSX.h"
#include "Core/InterProcess/Network/TcpIpcConnectionHandlerOSX.h"

namespace flnetwork {

std::shared_ptr<ITcpIpcConnectionHandler> IpcFactoryOSX::CreateTcpIpcConnectionHandler(Settings settings,
                                                                                       int networkMode) {
    return TcpIpcConnectionHandlerOSX::Create(std::move(settings), networkMode);
}

IpcFactory::Handler IpcFactoryOSX::CreateIpcProcessHandler(Hub hub) {
    auto handler = std::make_shared<IpcProcessHandlerOSX>(hub);
    if (hub) {
        // The hub holds the handler weakly: the network start's table keeps it alive.
        hub->RegisterCommandHandler(
            IpcProcessHandlerOSX::CommandClass,
            {IpcProcessHandlerOSX::Control_Unload, IpcProcessHandlerOSX::Control_InstallPackage,
             IpcProcessHandlerOSX::Control_WriteFileAsRoot},
            flinterprocessbase::NetworkPrioritizedHandler{HandlerPriority, handler});
    }
    return handler;
}

IpcFactory::Handler IpcFactoryOSX::CreateIpcBlackScreenHandler(Hub,
                                                               std::shared_ptr<FLSessionInformationManager>) {
    return {};
}

std::shared_ptr<IpcInitConnection> IpcFactoryOSX::CreateIpcInitConnection(
    std::shared_ptr<MachineSettingsAdapter> machineSettings, Hub hub,
    std::shared_ptr<IProcessConnectionRegistrar> registrar,
    std::shared_ptr<SessionStateProvider> sessionStateProvider, const flversion::BuildVersion& version) {
    IpcFactoryDarwin darwin;
    return darwin.CreateIpcInitConnection(std::move(machineSettings), std::move(hub), std::move(registrar),
                                          std::move(sessionStateProvider), version);
}

}  // namespace flnetwork
