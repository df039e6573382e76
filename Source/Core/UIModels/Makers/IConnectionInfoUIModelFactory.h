#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionEndpointClient;
class ISessionEndpointServer;
}  // namespace flbasesession

namespace flclientbase {
class IDispatcher;
}

namespace flsettings {
class ISettings;
}

namespace fluimodels {

// Makes the connection-information models that the session-list widget shows. Not built yet: a stand-in the
// widget models will fill.
class IConnectionInfoUIModelFactory {
public:
    // The server and the client side ask the same inputs; only their endpoint differs.
    template <typename Endpoint>
    using CreatorFor = std::function<std::shared_ptr<IConnectionInfoUIModelFactory>(
        std::shared_ptr<Endpoint> endpoint, std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flsettings::ISettings> settings)>;
    using ServerCreator = CreatorFor<flbasesession::ISessionEndpointServer>;
    using ClientCreator = CreatorFor<flbasesession::ISessionEndpointClient>;

    virtual ~IConnectionInfoUIModelFactory();
};

// Empty when endpoint, frontendDispatcher or settings is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IConnectionInfoUIModelFactory> CreateConnectionInfoServerUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings);
// Installs the creator (an empty one restores the default).
void SetConnectionInfoServerUIModelFactoryCreator(IConnectionInfoUIModelFactory::ServerCreator creator);

// Empty when endpoint or frontendDispatcher is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IConnectionInfoUIModelFactory> CreateConnectionInfoClientUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointClient> endpoint,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings);
// Installs the creator (an empty one restores the default).
void SetConnectionInfoClientUIModelFactoryCreator(IConnectionInfoUIModelFactory::ClientCreator creator);

}  // namespace fluimodels
