#include "Core/UIModels/Makers/ISessionListUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertSessionListUIModelFactory : public ISessionListUIModelFactory {};

InstallableCreator<ISessionListUIModelFactory::ServerCreator>& InstalledServer() {
    static InstallableCreator<ISessionListUIModelFactory::ServerCreator> creator;
    return creator;
}

InstallableCreator<ISessionListUIModelFactory::ClientCreator>& InstalledClient() {
    static InstallableCreator<ISessionListUIModelFactory::ClientCreator> creator;
    return creator;
}

}  // namespace

ISessionListUIModelFactory::~ISessionListUIModelFactory() = default;

std::shared_ptr<ISessionListUIModelFactory> CreateSessionListMeetingServerUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointServer> endpoint,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    flstd::nn<std::shared_ptr<IBehavioralStatisticsUIAdapter>> statisticsUIAdapter,
    std::shared_ptr<IConnectionInfoUIModelFactory> connectionInfoFactory,
    std::function<bool(uint32_t participantId)> participantPredicate,
    std::function<void(uint32_t participantId)> participantAction, std::wstring title, bool firstFlag,
    bool secondFlag) {
    if (!AllPresent(endpoint, backendRoot, frontendDispatcher, settings, connectionInfoFactory)) return {};
    return InstalledServer().Create<InertSessionListUIModelFactory>(
        std::move(endpoint), std::move(backendRoot), std::move(frontendDispatcher), std::move(settings),
        std::move(statisticsUIAdapter), std::move(connectionInfoFactory), std::move(participantPredicate),
        std::move(participantAction), std::move(title), firstFlag, secondFlag);
}

void SetSessionListMeetingServerUIModelFactoryCreator(ISessionListUIModelFactory::ServerCreator creator) {
    InstalledServer().Install(std::move(creator));
}

std::shared_ptr<ISessionListUIModelFactory> CreateSessionListMeetingClientUIModelFactory(
    std::shared_ptr<flbasesession::ISessionEndpointClient> endpoint,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    flstd::nn<std::shared_ptr<IBehavioralStatisticsUIAdapter>> statisticsUIAdapter,
    std::shared_ptr<IConnectionInfoUIModelFactory> connectionInfoFactory,
    std::function<bool(uint32_t participantId)> participantPredicate,
    std::function<void(uint32_t participantId)> participantAction, std::wstring title, bool firstFlag,
    bool secondFlag) {
    if (!AllPresent(endpoint, backendRoot, frontendDispatcher, settings, connectionInfoFactory)) return {};
    return InstalledClient().Create<InertSessionListUIModelFactory>(
        std::move(endpoint), std::move(backendRoot), std::move(frontendDispatcher), std::move(settings),
        std::move(statisticsUIAdapter), std::move(connectionInfoFactory), std::move(participantPredicate),
        std::move(participantAction), std::move(title), firstFlag, secondFlag);
}

void SetSessionListMeetingClientUIModelFactoryCreator(ISessionListUIModelFactory::ClientCreator creator) {
    InstalledClient().Install(std::move(creator));
}

}  // namespace fluimodels
