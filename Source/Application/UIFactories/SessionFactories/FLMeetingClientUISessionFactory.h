#pragma once

#include <cstdint>
#include <memory>

#include "Core/Session/MeetingSession/FLUISessionFactory.h"

namespace flclientbase {
class IDispatcher;
}
namespace flsettings {
class ISettings;
}
namespace flguibackend {
class IBehavioralStatisticsHandler;
}
namespace flmultimedia {
class FLSharedCamera;
}
namespace fluimodels {
class IWidgetsDependency;
}
namespace flplatform {
class FLAccountPictureLoaderFactoryImpl;
class FLClientWindowFactoryImpl;
class FLMessageBoxFactoryImpl;
class FLPreferencesMediatorImpl;
}  // namespace flplatform

namespace flapplication {

class AppSessionManager;
class FLBriskelCustomizationPropertiesImpl;
class FLGrabbingImpl;

// Makes the windows of the meetings the user joins. Keeps what it is given; the meeting windows themselves
// are not built yet.
class FLMeetingClientUISessionFactory final : public FLUISessionFactory {
public:
    // The type under which the UI session manager keeps the client factory of meetings.
    static constexpr int64_t MeetingUISessionFactoryType = 1;

    // Keeps what it is given, in this order (the invitation factory may be empty, and is in this edition).
    static std::shared_ptr<FLMeetingClientUISessionFactory> initWithFrontendDispatcher(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<fluimodels::IWidgetsDependency> widgetDependencies,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler,
        std::shared_ptr<AppSessionManager> sessionManager,
        std::shared_ptr<FLGrabbingImpl> grabbingConfiguration,
        std::shared_ptr<flplatform::FLMessageBoxFactoryImpl> messageBoxFactory,
        std::shared_ptr<flplatform::FLClientWindowFactoryImpl> clientWindowFactory,
        std::shared_ptr<flmultimedia::FLSharedCamera> sharedCamera,
        std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl> accountPictureLoaderFactory,
        std::shared_ptr<flplatform::FLPreferencesMediatorImpl> preferencesMediator,
        std::shared_ptr<void> invitationFactory,
        std::shared_ptr<FLBriskelCustomizationPropertiesImpl> customizationProperties);

    int64_t uiSessionFactoryType() const override;

    const std::shared_ptr<flclientbase::IDispatcher>& frontendDispatcher() const {
        return m_frontendDispatcher;
    }
    const std::shared_ptr<fluimodels::IWidgetsDependency>& widgetDependencies() const {
        return m_widgetDependencies;
    }
    const std::shared_ptr<flsettings::ISettings>& settings() const { return m_settings; }
    const std::shared_ptr<flguibackend::IBehavioralStatisticsHandler>& statisticsHandler() const {
        return m_statisticsHandler;
    }
    const std::shared_ptr<AppSessionManager>& sessionManager() const { return m_sessionManager; }
    const std::shared_ptr<FLGrabbingImpl>& grabbingConfiguration() const { return m_grabbingConfiguration; }
    const std::shared_ptr<flplatform::FLMessageBoxFactoryImpl>& messageBoxFactory() const {
        return m_messageBoxFactory;
    }
    const std::shared_ptr<flplatform::FLClientWindowFactoryImpl>& clientWindowFactory() const {
        return m_clientWindowFactory;
    }
    const std::shared_ptr<flmultimedia::FLSharedCamera>& sharedCamera() const { return m_sharedCamera; }
    const std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl>& accountPictureLoaderFactory()
        const {
        return m_accountPictureLoaderFactory;
    }
    const std::shared_ptr<flplatform::FLPreferencesMediatorImpl>& preferencesMediator() const {
        return m_preferencesMediator;
    }
    const std::shared_ptr<void>& invitationFactory() const { return m_invitationFactory; }
    const std::shared_ptr<FLBriskelCustomizationPropertiesImpl>& customizationProperties() const {
        return m_customizationProperties;
    }

private:
    std::shared_ptr<flclientbase::IDispatcher> m_frontendDispatcher;
    std::shared_ptr<fluimodels::IWidgetsDependency> m_widgetDependencies;
    std::shared_ptr<flsettings::ISettings> m_settings;
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> m_statisticsHandler;
    std::shared_ptr<AppSessionManager> m_sessionManager;
    std::shared_ptr<FLGrabbingImpl> m_grabbingConfiguration;
    std::shared_ptr<flplatform::FLMessageBoxFactoryImpl> m_messageBoxFactory;
    std::shared_ptr<flplatform::FLClientWindowFactoryImpl> m_clientWindowFactory;
    std::shared_ptr<flmultimedia::FLSharedCamera> m_sharedCamera;
    std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl> m_accountPictureLoaderFactory;
    std::shared_ptr<flplatform::FLPreferencesMediatorImpl> m_preferencesMediator;
    std::shared_ptr<void> m_invitationFactory;
    std::shared_ptr<FLBriskelCustomizationPropertiesImpl> m_customizationProperties;
};

}  // namespace flapplication
