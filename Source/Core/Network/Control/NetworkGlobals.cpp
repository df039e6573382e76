#include "Core/Network/Control/NetworkGlobals.h"

#include <utility>

#include "Core/Network/Control/INetworkControl.h"
#include "Core/Network/Control/INetworkFactory.h"

namespace flnetwork {

namespace {
NetworkGlobalsImplementation& Installed() {
    static NetworkGlobalsImplementation implementation;
    return implementation;
}
}  // namespace

std::unique_ptr<INetworkFactory> CreateNetworkFactory() {
    if (!Installed().createNetworkFactory) return nullptr;
    return Installed().createNetworkFactory();
}

std::shared_ptr<INetworkControl> InitializeGlobalPointers(int32_t networkMode,
                                                          std::shared_ptr<IFLNetwork> configuration,
                                                          std::shared_ptr<IProductFactory> productFactory,
                                                          std::shared_ptr<void> options,
                                                          std::shared_ptr<void> network,
                                                          const flversion::BuildVersion& version,
                                                          const std::wstring& configurationId) {
    if (!Installed().initializeGlobalPointers) return nullptr;
    return Installed().initializeGlobalPointers(networkMode, std::move(configuration),
                                                std::move(productFactory), std::move(options),
                                                std::move(network), version, configurationId);
}

void ReleaseGlobalPointers() {
    if (Installed().releaseGlobalPointers) Installed().releaseGlobalPointers();
}

void SetNetworkGlobalsImplementation(NetworkGlobalsImplementation implementation) {
    Installed() = std::move(implementation);
}

}  // namespace flnetwork
