#pragma once

#include <cstdint>
#include <memory>

#include "Core/Helper/Version/BuildVersion.h"

namespace flinterprocessbase {
class IInterProcessNetwork;
class INetworkIPCCommandHandler;
}  // namespace flinterprocessbase

namespace flsettings {
class ISettings;
}

namespace flnetwork {

class FLSessionInformationManager;
class IDisconnectReasonManipulationRegistrar;
class IIpcConnectionHandler;
class IntraIpcConnectionHandler;
class IpcDisconnectReasonManipulationRegistrar;
class IpcInitConnection;
class IpcProcessConnectionRegistrar;
class IProcessConnectionRegistrar;
class ITcpIpcConnectionHandler;
class MachineSettingsAdapter;
class SessionStateProvider;

// Makes the service side's IPC objects for the network start. The virtual creators make what differs by
// platform; each answers an empty pointer where the platform makes nothing (the network start then goes
// without that object). The non-virtual ones make what every platform makes the same way.
class IpcFactory {
public:
    using Hub = std::shared_ptr<flinterprocessbase::IInterProcessNetwork>;
    using Settings = std::shared_ptr<flsettings::ISettings>;
    using Handler = std::shared_ptr<flinterprocessbase::INetworkIPCCommandHandler>;

    // The priority at which the factory registers the handlers it makes.
    static constexpr int32_t HandlerPriority = 4;

    IpcFactory() = default;
    IpcFactory(const IpcFactory&) = delete;
    IpcFactory& operator=(const IpcFactory&) = delete;
    virtual ~IpcFactory();

    // Seven platform-specific objects this platform has none of (the first and second over the settings
    // and the hub, the fourth for power events).
    virtual Handler CreatePlatformHandler1(Settings settings, Hub hub);
    virtual Handler CreatePlatformHandler2(Settings settings, Hub hub);
    virtual Handler CreatePlatformHandler3(Settings settings, Hub hub);
    virtual Handler CreatePowerEventIpcHandler();
    virtual Handler CreatePlatformHandler5();
    virtual Handler CreatePlatformHandler6(Hub hub);
    virtual Handler CreatePlatformHandler7(Hub hub);
    // The stream channel's connection handler.
    virtual std::shared_ptr<ITcpIpcConnectionHandler> CreateTcpIpcConnectionHandler(Settings settings,
                                                                                    int networkMode);
    // A third kind of connection handler (`modeIsOne`: the network runs in mode 1).
    virtual std::shared_ptr<IIpcConnectionHandler> CreatePlatformIpcConnectionHandler(
        Settings settings, bool modeIsOne, const flversion::BuildVersion& version);
    // The handler of the service-management requests, registered with the hub.
    virtual Handler CreateIpcProcessHandler(Hub hub);
    virtual Handler CreateFurtherHandler();
    virtual Handler CreateIpcBlackScreenHandler(
        Hub hub, std::shared_ptr<FLSessionInformationManager> sessionInformation);
    // The process initialisation, registered with the hub.
    virtual std::shared_ptr<IpcInitConnection> CreateIpcInitConnection(
        std::shared_ptr<MachineSettingsAdapter> machineSettings, Hub hub,
        std::shared_ptr<IProcessConnectionRegistrar> registrar,
        std::shared_ptr<SessionStateProvider> sessionStateProvider, const flversion::BuildVersion& version);

    // The intra-process connection handler; the hub receives it as its kind-2 handler.
    std::shared_ptr<IntraIpcConnectionHandler> CreateIntraIpcConnectionHandler();
    std::shared_ptr<IpcDisconnectReasonManipulationRegistrar>
    CreateIpcDisconnectReasonManipulationRegistrar();
    // The process-connection registrar, which consults `reasons` for the reason of a disconnect.
    std::shared_ptr<IpcProcessConnectionRegistrar> CreateIpcProcessConnectionRegistrar(
        std::shared_ptr<IDisconnectReasonManipulationRegistrar> reasons);
};

}  // namespace flnetwork
