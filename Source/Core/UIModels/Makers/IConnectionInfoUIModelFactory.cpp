#include "Core/UIModels/Makers/IConnectionInfoUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertConnectionInfoUIModelFactory : public IConnectionInfoUIModelFactory {};

IConnectionInfoUIModelFactory::ServerCreator& InstalledConnectionInfoServerUIModelFactory() {
    static IConnectionInfoUIModelFactory::ServerCreator creator;
    return creator;
}

IConnectionInfoUIModelFactory::ClientCreator& InstalledConnectionInfoClientUIModelFactory() {
    static IConnectionInfoUIModelFactory::ClientCreator creator;
    return creator;
}

}  // namespace

IConnectionInfoUIModelFactory::~IConnectionInfoUIModelFactory() = default;

std::shared_ptr<IConnectionInfoUIModelFactory> CreateConnectionInfoServerUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!endpoint || !frontendDispatcher || !settings) return {};
    if (InstalledConnectionInfoServerUIModelFactory())
        return InstalledConnectionInfoServerUIModelFactory()(
            std::move(endpoint), std::move(frontendDispatcher), std::move(settings));
    return std::make_shared<InertConnectionInfoUIModelFactory>();
}

void SetConnectionInfoServerUIModelFactoryCreator(IConnectionInfoUIModelFactory::ServerCreator creator) {
    InstalledConnectionInfoServerUIModelFactory() = std::move(creator);
}

std::shared_ptr<IConnectionInfoUIModelFactory> CreateConnectionInfoClientUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointClient> endpoint,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!endpoint || !frontendDispatcher) return {};
    if (InstalledConnectionInfoClientUIModelFactory())
        return InstalledConnectionInfoClientUIModelFactory()(
            std::move(endpoint), std::move(frontendDispatcher), std::move(settings));
    return std::make_shared<InertConnectionInfoUIModelFactory>();
}

void SetConnectionInfoClientUIModelFactoryCreator(IConnectionInfoUIModelFactory::ClientCreator creator) {
    InstalledConnectionInfoClientUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
