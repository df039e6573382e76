#include "Core/UIModels/Makers/IConnectionInfoUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertConnectionInfoUIModelFactory : public IConnectionInfoUIModelFactory {};

InstallableCreator<IConnectionInfoUIModelFactory::ServerCreator>& InstalledServer() {
    static InstallableCreator<IConnectionInfoUIModelFactory::ServerCreator> creator;
    return creator;
}

InstallableCreator<IConnectionInfoUIModelFactory::ClientCreator>& InstalledClient() {
    static InstallableCreator<IConnectionInfoUIModelFactory::ClientCreator> creator;
    return creator;
}

}  // namespace

IConnectionInfoUIModelFactory::~IConnectionInfoUIModelFactory() = default;

std::shared_ptr<IConnectionInfoUIModelFactory> CreateConnectionInfoServerUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!AllPresent(endpoint, frontendDispatcher, settings)) return {};
    return InstalledServer().Create<InertConnectionInfoUIModelFactory>(
        std::move(endpoint), std::move(frontendDispatcher), std::move(settings));
}

void SetConnectionInfoServerUIModelFactoryCreator(IConnectionInfoUIModelFactory::ServerCreator creator) {
    InstalledServer().Install(std::move(creator));
}

std::shared_ptr<IConnectionInfoUIModelFactory> CreateConnectionInfoClientUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointClient> endpoint,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!AllPresent(endpoint, frontendDispatcher)) return {};
    return InstalledClient().Create<InertConnectionInfoUIModelFactory>(
        std::move(endpoint), std::move(frontendDispatcher), std::move(settings));
}

void SetConnectionInfoClientUIModelFactoryCreator(IConnectionInfoUIModelFactory::ClientCreator creator) {
    InstalledClient().Install(std::move(creator));
}

}  // namespace fluimodels
