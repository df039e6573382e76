#include "Application/UIFactories/WidgetViewModels/FLWidgetServerInitialization.h"

#include <utility>

#include "Application/UIFactories/WidgetViewModels/FLWidgetViewModelWiring.h"
#include "Application/UIFactories/WidgetsDependency/IWidgetsDependency.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Session/MeetingSession/IMeetingEndpointServer.h"
#include "Core/Session/SessionManagement/IOptionalServerFeature.h"
#include "Core/Session/SessionManagement/ISessionEndpointServer.h"
#include "Core/UIModels/Makers/IBackMonitorUIModelFactory.h"
#include "Core/UIModels/Makers/IConnectionInfoUIModelFactory.h"
#include "Core/UIModels/Makers/ICustomQualityUIModelFactory.h"
#include "Core/UIModels/Makers/IScreenRecordFeaturesUIModel.h"
#include "Core/UIModels/Makers/ISessionListUIModelFactory.h"
#include "Core/UIModels/Makers/ISessionRecordingUIModelFactory.h"
#include "Core/UIModels/Makers/IWhiteboardLocalDrawingCapturingUIModelFactory.h"
#include "Core/UIModels/Makers/IWhiteboardLocalDrawingUIModelFactory.h"
#include "Core/UIModels/Makers/IWhiteboardWidgetUIModelFactory.h"
#include "Core/UIModels/Makers/SessionRecordingHelper.h"
#include "Platform/AppKit/FLCustomQualityViewModelFactoryImpl.h"
#include "Platform/AppKit/FLSessionRecordingActionsViewModelImpl.h"
#include "Platform/AppKit/FLSessionRecordingViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactoryServerImpl.h"

namespace flapplication {

using namespace flplatform;

std::shared_ptr<FLWidgetServerInitialization> FLWidgetServerInitialization::initWithDependencies(
    std::shared_ptr<fluimodels::IWidgetsDependency> widgetsDependency,
    std::weak_ptr<flbasesession::ISessionEndpointServer> serverEndpoint,
    std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> statisticsUIAdapter,
    std::shared_ptr<FLMeetingInvitationViewModelFactory> invitationViewModelFactory) {
    return std::shared_ptr<FLWidgetServerInitialization>(new FLWidgetServerInitialization(
        std::move(widgetsDependency), std::move(serverEndpoint), std::move(statisticsUIAdapter),
        std::move(invitationViewModelFactory)));
}

std::shared_ptr<FLWidgetAudioConferenceViewModelFactoryImpl>
FLWidgetServerInitialization::createAudioConferenceViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::AudioConference(*widgets, endpoint->GetSessionEndpoint());
}

std::shared_ptr<FLWidgetBackmonitorViewModelFactoryImpl>
FLWidgetServerInitialization::createBackmonitorViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    const auto& session = endpoint->GetSessionEndpoint();
    const auto dispatcher = widgets->GetFrontendDispatcher();
    const auto settings = widgets->GetSettings();

    auto recording =
        std::make_shared<fluimodels::SessionRecordingHelper>(session.GetSessionRecordingPart(), settings);
    const auto optionalFeature = endpoint->GetOptionalServerFeature();
    auto featureState = optionalFeature ? optionalFeature->GetFeatureState() : nullptr;
    auto creativeInput = widgets->GetBackendRoot() ? widgets->GetCreativeBackend() : nullptr;

    auto recordingActions =
        FLSessionRecordingActionsViewModelImpl::initWithUIModel(fluimodels::CreateScreenRecordFeaturesUIModel(
            dispatcher, settings, std::move(featureState), std::move(recording), nullptr,
            session.GetParticipantManager(), std::move(creativeInput)));
    auto sessionRecording = FLSessionRecordingViewModelFactoryImpl::initWithUIModelFactory(
                                fluimodels::CreateSessionRecordingServerUIModelFactory(dispatcher, endpoint))
                                ->newSessionRecordingViewModel();
    auto customQuality = FLCustomQualityViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateServerCustomQualityUIModelFactory(dispatcher, endpoint, settings));
    auto backMonitor = fluimodels::CreateBackMonitorUIModelFactory(
        dispatcher, endpoint->GetSessionFeatureLocalScreen(), settings);
    return FLWidgetBackmonitorViewModelFactoryImpl::initWithUIModelFactory(
        std::move(backMonitor), std::move(recordingActions), std::move(sessionRecording),
        std::move(customQuality));
}

std::shared_ptr<FLWidgetChatViewModelFactoryImpl> FLWidgetServerInitialization::createChatViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::Chat(*widgets, endpoint->GetSessionEndpoint());
}

std::shared_ptr<FLWidgetCloudStorageViewModelFactoryImpl>
FLWidgetServerInitialization::createCloudStorageViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::CloudStorage(*widgets, endpoint->GetSessionEndpoint());
}

std::shared_ptr<FLWidgetFileShareViewModelFactoryImpl>
FLWidgetServerInitialization::createFileShareViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::FileShare(*widgets, endpoint->GetSessionEndpoint());
}

std::shared_ptr<FLWidgetSessionListViewModelFactoryImpl>
FLWidgetServerInitialization::createSessionListViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    const auto dispatcher = widgets->GetFrontendDispatcher();
    const auto settings = widgets->GetSettings();

    auto connectionInfo =
        fluimodels::CreateConnectionInfoServerUIModelFactory(endpoint, dispatcher, settings);
    auto participantFunctions = FLWidgetViewModelWiring::SessionListParticipantFunctions(*widgets, endpoint);
    auto title = FLWidgetViewModelWiring::SessionListTitle();
    auto sessionList = fluimodels::CreateSessionListMeetingServerUIModelFactory(
        endpoint, widgets->GetBackendRoot(), dispatcher, settings, flstd::nn_checked(statisticsUIAdapter()),
        std::move(connectionInfo), std::move(participantFunctions.predicate),
        std::move(participantFunctions.action), std::move(title), true, true);
    return FLWidgetSessionListViewModelFactoryImpl::initWithUIModelFactory(std::move(sessionList));
}

std::shared_ptr<FLWidgetVideoActionsViewModelFactoryImpl>
FLWidgetServerInitialization::createVideoActionsViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    return FLWidgetViewModelWiring::VideoActions(*widgets, endpoint->GetSessionEndpoint(),
                                                 statisticsUIAdapter());
}

std::shared_ptr<FLWidgetVideoViewModelFactoryImpl>
FLWidgetServerInitialization::createVideoViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    // The endpoint is a meeting endpoint seen through its base interface; another kind has no meeting part.
    const auto meeting = std::dynamic_pointer_cast<flmeetingsession::IMeetingEndpointServer>(endpoint);
    return FLWidgetViewModelWiring::Video(*widgets, endpoint->GetSessionEndpoint(),
                                          meeting ? meeting->GetMeetingSessionPart() : nullptr,
                                          invitationViewModelFactory());
}

std::shared_ptr<FLWidgetWhiteboardViewModelFactory>
FLWidgetServerInitialization::createWhiteboardViewModelFactory() {
    const auto widgets = widgetsDependency();
    const auto endpoint = serverEndpoint().lock();
    if (!widgets || !endpoint) return nullptr;
    const auto& session = endpoint->GetSessionEndpoint();
    const auto whiteboard = session.GetSessionFeatureWhiteboard();
    const auto dispatcher = widgets->GetFrontendDispatcher();
    const auto settings = widgets->GetSettings();
    // Made one after another in this order (the order of function arguments is not fixed).
    auto widget = fluimodels::CreateWhiteboardWidgetUIModelFactory(whiteboard, session.GetSessionId(),
                                                                   settings, dispatcher);
    auto localDrawing =
        fluimodels::CreateWhiteboardLocalDrawingUIModelFactory(whiteboard, dispatcher, settings);
    auto capturing = fluimodels::CreateWhiteboardLocalDrawingCapturingUIModelFactory(whiteboard);
    return FLWidgetWhiteboardViewModelFactoryServerImpl::initWithUIModelFactory(
        std::move(widget), std::move(localDrawing), std::move(capturing));
}

}  // namespace flapplication
