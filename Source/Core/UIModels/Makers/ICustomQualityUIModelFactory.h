#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionEndpointServer;
}

namespace flclientbase {
class IDispatcher;
}

namespace flsettings {
class ISettings;
}

namespace fluimodels {

// Makes the models of the host's custom-quality choice. Not built yet: a stand-in the widget models will
// fill.
class ICustomQualityUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<ICustomQualityUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
        std::shared_ptr<flsettings::ISettings> settings)>;

    virtual ~ICustomQualityUIModelFactory();
};

// Empty when frontendDispatcher, endpoint or settings is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<ICustomQualityUIModelFactory> CreateServerCustomQualityUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
    std::shared_ptr<flsettings::ISettings> settings);
// Installs the creator (an empty one restores the default).
void SetServerCustomQualityUIModelFactoryCreator(ICustomQualityUIModelFactory::Creator creator);

}  // namespace fluimodels
