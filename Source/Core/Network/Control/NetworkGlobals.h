#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/Helper/Version/BuildVersion.h"

// Creation and release of the process-wide network objects. The network core is not built yet: each
// operation goes to an installed implementation. Without one, CreateNetworkFactory gives no factory,
// InitializeGlobalPointers makes nothing and returns no network control, and ReleaseGlobalPointers does
// nothing.
namespace flnetwork {

class IFLNetwork;
class INetworkControl;
class INetworkFactory;
class IProductFactory;

// The network mode of a client whose network core runs in the user-interface process.
constexpr int32_t NetworkModeInProcess = 2;

// The platform's network factory (empty when none can be made).
std::unique_ptr<INetworkFactory> CreateNetworkFactory();

// Creates and publishes the process-wide network objects and returns their control object. The network
// configuration is kept until ReleaseGlobalPointers.
std::shared_ptr<INetworkControl> InitializeGlobalPointers(int32_t networkMode,
                                                          std::shared_ptr<IFLNetwork> configuration,
                                                          std::shared_ptr<IProductFactory> productFactory,
                                                          std::shared_ptr<void> options,
                                                          std::shared_ptr<void> network,
                                                          const flversion::BuildVersion& version,
                                                          const std::wstring& configurationId);
// Releases what InitializeGlobalPointers published.
void ReleaseGlobalPointers();

// The implementations the three operations go to; an empty member keeps that operation's default.
struct NetworkGlobalsImplementation {
    std::function<std::unique_ptr<INetworkFactory>()> createNetworkFactory;
    std::function<std::shared_ptr<INetworkControl>(
        int32_t, std::shared_ptr<IFLNetwork>, std::shared_ptr<IProductFactory>, std::shared_ptr<void>,
        std::shared_ptr<void>, const flversion::BuildVersion&, const std::wstring&)>
        initializeGlobalPointers;
    std::function<void()> releaseGlobalPointers;
};
// Installs the implementation (a default-constructed one restores the defaults).
void SetNetworkGlobalsImplementation(NetworkGlobalsImplementation implementation);

}  // namespace flnetwork
