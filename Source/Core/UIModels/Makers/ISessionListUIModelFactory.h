#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/Helper/Std/nn.h"

namespace flbasesession {
class ISessionEndpointClient;
class ISessionEndpointServer;
}  // namespace flbasesession

namespace flclientbase {
class IDispatcher;
}

namespace flmodellocator {
class IBackendRoot;
}

namespace flsettings {
class ISettings;
}

namespace fluimodels {

class IBehavioralStatisticsUIAdapter;
class IConnectionInfoUIModelFactory;

// Makes the models of a meeting's session-list widget. Not built yet: a stand-in the widget models will fill.
class ISessionListUIModelFactory {
public:
    // The server and the client side ask the same inputs; only their endpoint differs.
    template <typename Endpoint>
    using CreatorFor = std::function<std::shared_ptr<ISessionListUIModelFactory>(
        std::shared_ptr<Endpoint> endpoint, std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flsettings::ISettings> settings,
        flstd::nn<std::shared_ptr<IBehavioralStatisticsUIAdapter>> statisticsUIAdapter,
        std::shared_ptr<IConnectionInfoUIModelFactory> connectionInfoFactory,
        std::function<bool(uint32_t participantId)> participantPredicate,
        std::function<void(uint32_t participantId)> participantAction, std::wstring title, bool firstFlag,
        bool secondFlag)>;
    using ServerCreator = CreatorFor<flbasesession::ISessionEndpointServer>;
    using ClientCreator = CreatorFor<flbasesession::ISessionEndpointClient>;

    virtual ~ISessionListUIModelFactory();
};

// Empty when endpoint, backendRoot, frontendDispatcher, settings or connectionInfoFactory is missing (the
// creator is then not asked). Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<ISessionListUIModelFactory> CreateSessionListMeetingServerUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    flstd::nn<std::shared_ptr<IBehavioralStatisticsUIAdapter>> statisticsUIAdapter,
    std::shared_ptr<IConnectionInfoUIModelFactory> connectionInfoFactory,
    std::function<bool(uint32_t participantId)> participantPredicate,
    std::function<void(uint32_t participantId)> participantAction, std::wstring title, bool firstFlag,
    bool secondFlag);
// Installs the creator (an empty one restores the default).
void SetSessionListMeetingServerUIModelFactoryCreator(ISessionListUIModelFactory::ServerCreator creator);

// Empty when endpoint, backendRoot, frontendDispatcher, settings or connectionInfoFactory is missing (the
// creator is then not asked). Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<ISessionListUIModelFactory> CreateSessionListMeetingClientUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointClient> endpoint,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    flstd::nn<std::shared_ptr<IBehavioralStatisticsUIAdapter>> statisticsUIAdapter,
    std::shared_ptr<IConnectionInfoUIModelFactory> connectionInfoFactory,
    std::function<bool(uint32_t participantId)> participantPredicate,
    std::function<void(uint32_t participantId)> participantAction, std::wstring title, bool firstFlag,
    bool secondFlag);
// Installs the creator (an empty one restores the default).
void SetSessionListMeetingClientUIModelFactoryCreator(ISessionListUIModelFactory::ClientCreator creator);

}  // namespace fluimodels
