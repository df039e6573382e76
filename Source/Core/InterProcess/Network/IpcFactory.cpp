#include "Core/InterProcess/Network/IpcFactory.h"

#include <utility>

#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"
#include "Core/InterProcess/Network/IDisconnectReasonManipulationRegistrar.h"
#include "Core/InterProcess/Network/IIpcConnectionHandler.h"
#include "Core/InterProcess/Network/ITcpIpcConnectionHandler.h"
#include "Core/InterProcess/Network/IntraIpcConnectionHandler.h"
#include "Core/InterProcess/Network/IpcDisconnectReasonManipulationRegistrar.h"
#include "Core/InterProcess/Network/IpcInitConnection.h"
#include "Core/InterProcess/Network/IpcProcessConnectionRegistrar.h"

namespace flnetwork {

IpcFactory::~IpcFactory() = default;

IpcFactory::Handler IpcFactory::CreatePlatformHandler1(Settings, Hub) { return {}; }

IpcFactory::Handler IpcFactory::CreatePlatformHandler2(Settings, Hub) { return {}; }

IpcFactory::Handler IpcFactory::CreatePlatformHandler3(Settings, Hub) { return {}; }

IpcFactory::Handler IpcFactory::CreatePowerEventIpcHandler() { return {}; }

IpcFactory::Handler IpcFactory::CreatePlatformHandler5() { return {}; }

IpcFactory::Handler IpcFactory::CreatePlatformHandler6(Hub) { return {}; }

IpcFactory::Handler IpcFactory::CreatePlatformHandler7(Hub) { return {}; }

std::shared_ptr<ITcpIpcConnectionHandler> IpcFactory::CreateTcpIpcConnectionHandler(Settings, int) {
    return {};
}

std::shared_ptr<IIpcConnectionHandler> IpcFactory::CreatePlatformIpcConnectionHandler(
    Settings, bool, const flversion::BuildVersion&) {
    return {};
}

IpcFactory::Handler IpcFactory::CreateIpcProcessHandler(Hub) { return {}; }

IpcFactory::Handler IpcFactory::CreateFurtherHandler() { return {}; }

IpcFactory::Handler IpcFactory::CreateIpcBlackScreenHandler(Hub,
                                                            std::shared_ptr<FLSessionInformationManager>) {
    return {};
}

std::shared_ptr<IpcInitConnection> IpcFactory::CreateIpcInitConnection(
    std::shared_ptr<MachineSettingsAdapter>, Hub, std::shared_ptr<IProcessConnectionRegistrar>,
    std::shared_ptr<SessionStateProvider>, const flversion::BuildVersion&) {
    return {};
}

std::shared_ptr<IntraIpcConnectionHandler> IpcFactory::CreateIntraIpcConnectionHandler() {
    return IntraIpcConnectionHandler::Create();
}

std::shared_ptr<IpcDisconnectReasonManipulationRegistrar>
IpcFactory::CreateIpcDisconnectReasonManipulationRegistrar() {
    return std::make_shared<IpcDisconnectReasonManipulationRegistrar>();
}

std::shared_ptr<IpcProcessConnectionRegistrar> IpcFactory::CreateIpcProcessConnectionRegistrar(
    std::shared_ptr<IDisconnectReasonManipulationRegistrar> reasons) {
    return std::make_shared<IpcProcessConnectionRegistrar>(std::move(reasons));
}

}  // namespace flnetwork
