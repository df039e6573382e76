#pragma once

#include "Core/InterProcess/Network/IpcFactory.h"

namespace flnetwork {

// The desktop platform's factory: the stream channel's handler that publishes its port, the process
// handler of the service-management requests, and the process initialisation of the common base.
class IpcFactoryOSX : public IpcFactory {
public:
    std::shared_ptr<ITcpIpcConnectionHandler> CreateTcpIpcConnectionHandler(Settings settings,
                                                                            int networkMode) override;
    // Registered with the hub for class 1 types 141, 145 and 146.
    Handler CreateIpcProcessHandler(Hub hub) override;
    // None yet: the black-screen handler is not built.
    Handler CreateIpcBlackScreenHandler(
        Hub hub, std::shared_ptr<FLSessionInformationManager> sessionInformation) override;
    // What IpcFactoryDarwin makes.
    std::shared_ptr<IpcInitConnection> CreateIpcInitConnection(
        std::shared_ptr<MachineSettingsAdapter> machineSettings, Hub hub,
        std::shared_ptr<IProcessConnectionRegistrar> registrar,
        std::shared_ptr<SessionStateProvider> sessionStateProvider,
        const flversion::BuildVersion& version) override;
};

}  // namespace flnetwork
