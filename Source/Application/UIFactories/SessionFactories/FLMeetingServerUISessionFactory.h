#pragma once

#include <memory>

#include "Application/UIFactories/SessionFactories/FLMeetingUISessionFactoryBase.h"

namespace flapplication {

// Makes the windows of the meetings the user hosts. Keeps what it is given; the meeting windows themselves
// are not built yet.
class FLMeetingServerUISessionFactory final : public FLMeetingUISessionFactoryBase {
public:
    // Keeps what it is given, in this order (the invitation factory may be empty, and is in this edition).
    static std::shared_ptr<FLMeetingServerUISessionFactory> initWithFrontendDispatcher(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<fluimodels::IWidgetsDependency> widgetDependencies,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler,
        std::shared_ptr<AppSessionManager> sessionManager,
        std::shared_ptr<FLGrabbingImpl> grabbingConfiguration,
        std::shared_ptr<flplatform::FLMessageBoxFactoryImpl> messageBoxFactory,
        std::shared_ptr<flmultimedia::FLSharedCamera> sharedCamera,
        std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl> accountPictureLoaderFactory,
        std::shared_ptr<flplatform::FLPreferencesMediatorImpl> preferencesMediator,
        std::shared_ptr<void> invitationFactory);

private:
    using FLMeetingUISessionFactoryBase::FLMeetingUISessionFactoryBase;
};

}  // namespace flapplication
