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
class FLMessageBoxFactoryImpl;
class FLPreferencesMediatorImpl;
}  // namespace flplatform

namespace flapplication {

class AppSessionManager;
class FLGrabbingImpl;

// What the UI session factories of meetings keep on both sides (meetings the user joins and meetings the
// user hosts): the services every meeting window is built from. Each side adds only what it alone needs.
class FLMeetingUISessionFactoryBase : public FLUISessionFactory {
public:
    // The type under which the UI session manager keeps the meeting factories, on either side.
    static constexpr int64_t MeetingUISessionFactoryType = 1;

    int64_t uiSessionFactoryType() const override;

    const std::shared_ptr<flclientbase::IDispatcher>& frontendDispatcher() const {
        return m_shared.frontendDispatcher;
    }
    const std::shared_ptr<fluimodels::IWidgetsDependency>& widgetDependencies() const {
        return m_shared.widgetDependencies;
    }
    const std::shared_ptr<flsettings::ISettings>& settings() const { return m_shared.settings; }
    const std::shared_ptr<flguibackend::IBehavioralStatisticsHandler>& statisticsHandler() const {
        return m_shared.statisticsHandler;
    }
    const std::shared_ptr<AppSessionManager>& sessionManager() const { return m_shared.sessionManager; }
    const std::shared_ptr<FLGrabbingImpl>& grabbingConfiguration() const {
        return m_shared.grabbingConfiguration;
    }
    const std::shared_ptr<flplatform::FLMessageBoxFactoryImpl>& messageBoxFactory() const {
        return m_shared.messageBoxFactory;
    }
    const std::shared_ptr<flmultimedia::FLSharedCamera>& sharedCamera() const {
        return m_shared.sharedCamera;
    }
    const std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl>& accountPictureLoaderFactory()
        const {
        return m_shared.accountPictureLoaderFactory;
    }
    const std::shared_ptr<flplatform::FLPreferencesMediatorImpl>& preferencesMediator() const {
        return m_shared.preferencesMediator;
    }
    const std::shared_ptr<void>& invitationFactory() const { return m_shared.invitationFactory; }

protected:
    // The arguments both sides' init operations take, in the order they take them.
    struct SharedArguments {
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher;
        std::shared_ptr<fluimodels::IWidgetsDependency> widgetDependencies;
        std::shared_ptr<flsettings::ISettings> settings;
        std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler;
        std::shared_ptr<AppSessionManager> sessionManager;
        std::shared_ptr<FLGrabbingImpl> grabbingConfiguration;
        std::shared_ptr<flplatform::FLMessageBoxFactoryImpl> messageBoxFactory;
        std::shared_ptr<flmultimedia::FLSharedCamera> sharedCamera;
        std::shared_ptr<flplatform::FLAccountPictureLoaderFactoryImpl> accountPictureLoaderFactory;
        std::shared_ptr<flplatform::FLPreferencesMediatorImpl> preferencesMediator;
        std::shared_ptr<void> invitationFactory;
    };

    explicit FLMeetingUISessionFactoryBase(SharedArguments shared);

private:
    SharedArguments m_shared;
};

}  // namespace flapplication
