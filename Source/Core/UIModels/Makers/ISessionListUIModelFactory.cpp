#include "Core/UIModels/Makers/ISessionListUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertSessionListUIModelFactory : public ISessionListUIModelFactory {};

ISessionListUIModelFactory::ServerCreator& InstalledSessionListMeetingServerUIModelFactory() {
    static ISessionListUIModelFactory::ServerCreator creator;
    return creator;
}

ISessionListUIModelFactory::ClientCreator& InstalledSessionListMeetingClientUIModelFactory() {
    static ISessionListUIModelFactory::ClientCreator creator;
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
    if (!endpoint || !backendRoot || !frontendDispatcher || !settings || !connectionInfoFactory) return {};
    if (InstalledSessionListMeetingServerUIModelFactory())
        return InstalledSessionListMeetingServerUIModelFactory()(
            std::move(endpoint), std::move(backendRoot), std::move(frontendDispatcher), std::move(settings),
            std::move(statisticsUIAdapter), std::move(connectionInfoFactory), std::move(participantPredicate),
            std::move(participantAction), std::move(title), firstFlag, secondFlag);
    return std::make_shared<InertSessionListUIModelFactory>();
}

void SetSessionListMeetingServerUIModelFactoryCreator(ISessionListUIModelFactory::ServerCreator creator) {
    InstalledSessionListMeetingServerUIModelFactory() = std::move(creator);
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
    if (!endpoint || !backendRoot || !frontendDispatcher || !settings || !connectionInfoFactory) return {};
    if (InstalledSessionListMeetingClientUIModelFactory())
        return InstalledSessionListMeetingClientUIModelFactory()(
            std::move(endpoint), std::move(backendRoot), std::move(frontendDispatcher), std::move(settings),
            std::move(statisticsUIAdapter), std::move(connectionInfoFactory), std::move(participantPredicate),
            std::move(participantAction), std::move(title), firstFlag, secondFlag);
    return std::make_shared<InertSessionListUIModelFactory>();
}

void SetSessionListMeetingClientUIModelFactoryCreator(ISessionListUIModelFactory::ClientCreator creator) {
    InstalledSessionListMeetingClientUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
