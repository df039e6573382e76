#include "Application/UIFactories/WidgetViewModels/FLWidgetMeetingClientInitialization.h"

#include <utility>

#include "Application/UIFactories/WidgetViewModels/FLWidgetViewModelWiring.h"
#include "Application/UIFactories/WidgetsDependency/IWidgetsDependency.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Session/MeetingSession/IMeetingEndpointClient.h"
#include "Core/Session/SessionManagement/ISessionEndpointClient.h"
#include "Core/UIModels/Makers/IConnectionInfoUIModelFactory.h"
#include "Core/UIModels/Makers/ISessionListUIModelFactory.h"
#include "Core/UIModels/Makers/IWhiteboardWidgetUIModelFactory.h"
#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactoryClientImpl.h"

namespace flapplication {

using namespace flplatform;

std::shared_ptr<FLWidgetMeetingClientInitialization>
FLWidgetMeetingClientInitialization::initWithDependencies(
    std::shared_ptr<fluimodels::IWidgetsDependency> widgetsDependency,
    std::weak_ptr<flbasesession::ISessionEndpointClient> clientEndpoint,
    std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> statisticsUIAdapter,
    std::shared_ptr<FLMeetingInvitationViewModelFactory> invitationViewModelFactory) {
    return std::shared_ptr<FLWidgetMeetingClientInitialization>(new FLWidgetMeetingClientInitialization(
        std::move(widgetsDependency), std::move(clientEndpoint), std::move(statisticsUIAdapter),
        std::move(invitationViewModelFactory)));
}

std::shared_ptr<FLWidgetAudioConferenceViewModelFactoryImpl>
FLWidgetMeetingClientInitialization::createAudioConferenceViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = clientEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::AudioConference(*widgets, endpoint->GetSessionEndpoint());
}

// The back monitor shows the host what the participants see; a participant has none.
std::shared_ptr<FLWidgetBackmonitorViewModelFactoryImpl>
FLWidgetMeetingClientInitialization::createBackmonitorViewModelFactory() {
    return nullptr;
}

std::shared_ptr<FLWidgetChatViewModelFactoryImpl>
FLWidgetMeetingClientInitialization::createChatViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = clientEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::Chat(*widgets, endpoint->GetSessionEndpoint());
}

std::shared_ptr<FLWidgetCloudStorageViewModelFactoryImpl>
FLWidgetMeetingClientInitialization::createCloudStorageViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = clientEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::CloudStorage(*widgets, endpoint->GetSessionEndpoint());
}

std::shared_ptr<FLWidgetFileShareViewModelFactoryImpl>
FLWidgetMeetingClientInitialization::createFileShareViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = clientEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::FileShare(*widgets, endpoint->GetSessionEndpoint());
}

std::shared_ptr<FLWidgetSessionListViewModelFactoryImpl>
FLWidgetMeetingClientInitialization::createSessionListViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = clientEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    const auto dispatcher = widgets->GetFrontendDispatcher();
    const auto settings = widgets->GetSettings();

    auto connectionInfo = fluimodels::CreateConnectionInfoClientUIModelFactory(endpoint, dispatcher, nullptr);
    auto participantFunctions = FLWidgetViewModelWiring::SessionListParticipantFunctions(*widgets, endpoint);
    auto title = FLWidgetViewModelWiring::SessionListTitle();
    auto sessionList = fluimodels::CreateSessionListMeetingClientUIModelFactory(
        endpoint, widgets->GetBackendRoot(), dispatcher, settings, flstd::nn_checked(statisticsUIAdapter()),
        std::move(connectionInfo), std::move(participantFunctions.predicate),
        std::move(participantFunctions.action), std::move(title), true, true);
    return FLWidgetSessionListViewModelFactoryImpl::initWithUIModelFactory(std::move(sessionList));
}

std::shared_ptr<FLWidgetVideoActionsViewModelFactoryImpl>
FLWidgetMeetingClientInitialization::createVideoActionsViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = clientEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::VideoActions(*widgets, endpoint->GetSessionEndpoint(),
                                                 statisticsUIAdapter());
}

std::shared_ptr<FLWidgetVideoViewModelFactoryImpl>
FLWidgetMeetingClientInitialization::createVideoViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = clientEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    // The endpoint is a meeting endpoint seen through its base interface; another kind has no meeting part.
    const auto meeting = std::dynamic_pointer_cast<flmeetingsession::IMeetingEndpointClient>(endpoint);
    return FLWidgetViewModelWiring::Video(*widgets, endpoint->GetSessionEndpoint(),
                                          meeting ? meeting->GetMeetingSessionPart() : nullptr,
                                          invitationViewModelFactory());
}

std::shared_ptr<FLWidgetWhiteboardViewModelFactory>
FLWidgetMeetingClientInitialization::createWhiteboardViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = clientEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    const auto& session = endpoint->GetSessionEndpoint();
    return FLWidgetWhiteboardViewModelFactoryClientImpl::initWithUIModelFactory(
        fluimodels::CreateWhiteboardWidgetUIModelFactory(session.GetSessionFeatureWhiteboard(),
                                                         session.GetSessionId(), widgets->GetSettings(),
                                                         widgets->GetFrontendDispatcher()));
}

}  // namespace flapplication
