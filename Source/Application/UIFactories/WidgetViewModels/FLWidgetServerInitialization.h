#pragma once

#include <memory>

#include "Application/UIFactories/WidgetViewModels/FLWidgetEndpointInitialization.h"

namespace flbasesession {
class ISessionEndpointServer;
}

namespace flapplication {

// The widget view-model factories of a meeting the user hosts (the session's server endpoint). Every create
// operation reads the widgets dependency and locks the endpoint; when either is gone it returns an empty
// pointer and makes nothing. It never keeps the session alive and caches nothing: each call builds new
// UI-model factories and a new view-model factory. Main thread only.
class FLWidgetServerInitialization final
    : public FLWidgetEndpointInitialization<flbasesession::ISessionEndpointServer> {
public:
    static std::shared_ptr<FLWidgetServerInitialization> initWithDependencies(
        std::shared_ptr<fluimodels::IWidgetsDependency> widgetsDependency,
        std::weak_ptr<flbasesession::ISessionEndpointServer> serverEndpoint,
        std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> statisticsUIAdapter,
        std::shared_ptr<flplatform::FLMeetingInvitationViewModelFactory> invitationViewModelFactory);

    const std::weak_ptr<flbasesession::ISessionEndpointServer>& serverEndpoint() const { return endpoint(); }

    std::shared_ptr<flplatform::FLWidgetAudioConferenceViewModelFactoryImpl>
    createAudioConferenceViewModelFactory() override;
    std::shared_ptr<flplatform::FLWidgetBackmonitorViewModelFactoryImpl> createBackmonitorViewModelFactory()
        override;
    std::shared_ptr<flplatform::FLWidgetChatViewModelFactoryImpl> createChatViewModelFactory() override;
    std::shared_ptr<flplatform::FLWidgetCloudStorageViewModelFactoryImpl> createCloudStorageViewModelFactory()
        override;
    std::shared_ptr<flplatform::FLWidgetFileShareViewModelFactoryImpl> createFileShareViewModelFactory()
        override;
    // Throws "nn_checked nullable is null" when the statistics adapter is empty.
    std::shared_ptr<flplatform::FLWidgetSessionListViewModelFactoryImpl> createSessionListViewModelFactory()
        override;
    // Throws "nn_checked nullable is null" when the statistics adapter is empty.
    std::shared_ptr<flplatform::FLWidgetVideoActionsViewModelFactoryImpl> createVideoActionsViewModelFactory()
        override;
    std::shared_ptr<flplatform::FLWidgetVideoViewModelFactoryImpl> createVideoViewModelFactory() override;
    std::shared_ptr<flplatform::FLWidgetWhiteboardViewModelFactory> createWhiteboardViewModelFactory()
        override;

private:
    using FLWidgetEndpointInitialization::FLWidgetEndpointInitialization;
};

}  // namespace flapplication
