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
    auto object = std::make_shared<FLMeetingServerUISessionFactory>();
    object->m_frontendDispatcher = std::move(frontendDispatcher);
    object->m_widgetDependencies = std::move(widgetDependencies);
    object->m_settings = std::move(settings);
    object->m_statisticsHandler = std::move(statisticsHandler);
    object->m_sessionManager = std::move(sessionManager);
    object->m_grabbingConfiguration = std::move(grabbingConfiguration);
    object->m_messageBoxFactory = std::move(messageBoxFactory);
    object->m_sharedCamera = std::move(sharedCamera);
    object->m_accountPictureLoaderFactory = std::move(accountPictureLoaderFactory);
    object->m_preferencesMediator = std::move(preferencesMediator);
    object->m_invitationFactory = std::move(invitationFactory);
    return object;
}

int64_t FLMeetingServerUISessionFactory::uiSessionFactoryType() const { return MeetingUISessionFactoryType; }

}  // namespace flapplication
