#include "Application/UIFactories/SessionFactories/FLMeetingServerUISessionFactory.h"

#include <utility>

namespace flapplication {

std::shared_ptr<FLMeetingServerUISessionFactory> FLMeetingServerUISessionFactory::initWithFrontendDispatcher(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<fluimodels::IWidgetsDependency> widgetDependencies,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler,
    std::shared_ptr<AppSessionManager> sessionManager, std::shared_ptr<FLGrabbingImpl> grabbingConfiguration,
    std::shared_ptr<flplatform::FLMessageBoxFactoryImpl> messageBoxFactory,
    std::shared_ptr<flmultimedia::FLSharedCamera> sharedCamera,
    std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl> accountPictureLoaderFactory,
    std::shared_ptr<flplatform::FLPreferencesMediatorImpl> preferencesMediator,
    std::shared_ptr<void> invitationFactory) {
    return std::shared_ptr<FLMeetingServerUISessionFactory>(new FLMeetingServerUISessionFactory(
        {std::move(frontendDispatcher), std::move(widgetDependencies), std::move(settings),
         std::move(statisticsHandler), std::move(sessionManager), std::move(grabbingConfiguration),
         std::move(messageBoxFactory), std::move(sharedCamera), std::move(accountPictureLoaderFactory),
         std::move(preferencesMediator), std::move(invitationFactory)}));
}

}  // namespace flapplication
