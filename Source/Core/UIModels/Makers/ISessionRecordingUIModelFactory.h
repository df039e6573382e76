#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionEndpointServer;
}

namespace flclientbase {
class IDispatcher;
}

namespace fluimodels {

// Makes the models of the host's session recording. Not built yet: a stand-in the widget models will fill.
class ISessionRecordingUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<ISessionRecordingUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint)>;

    virtual ~ISessionRecordingUIModelFactory();
};

// Empty when frontendDispatcher or endpoint is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<ISessionRecordingUIModelFactory> CreateSessionRecordingServerUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint);
// Installs the creator (an empty one restores the default).
void SetSessionRecordingServerUIModelFactoryCreator(ISessionRecordingUIModelFactory::Creator creator);

}  // namespace fluimodels
