#include "Application/UIFactories/WidgetViewModels/FLWidgetViewModelWiring.h"

#include <utility>

#include "Application/Translation/TranslateString.h"
#include "Application/UIFactories/WidgetsDependency/IParticipantActions.h"
#include "Application/UIFactories/WidgetsDependency/IWidgetsDependency.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Session/SessionManagement/ISessionEndpoint.h"
#include "Core/UIModels/Makers/IAudioWidgetUIModelFactory.h"
#include "Core/UIModels/Makers/IChatWidgetUIModelFactory.h"
#include "Core/UIModels/Makers/IFileShareCloudUIModelFactory.h"
#include "Core/UIModels/Makers/IFileShareLocalUIModelFactory.h"
#include "Core/UIModels/Makers/IVideoWidgetActionsUIModelFactory.h"
#include "Core/UIModels/Makers/IVideoWidgetUIModelFactory.h"

namespace flapplication {

using namespace flplatform;

std::shared_ptr<FLWidgetAudioConferenceViewModelFactoryImpl> FLWidgetViewModelWiring::AudioConference(
    const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session) {
    return FLWidgetAudioConferenceViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateAudioWidgetUIModelFactory(widgets.GetFrontendDispatcher(),
                                                    session.GetSessionFeatureAudio()));
}

std::shared_ptr<FLWidgetChatViewModelFactoryImpl> FLWidgetViewModelWiring::Chat(
    const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session) {
    return FLWidgetChatViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateChatWidgetUIModelFactory(widgets.GetFrontendDispatcher(), widgets.GetSettings(),
                                                   session.GetSessionFeatureChat()));
}

std::shared_ptr<FLWidgetCloudStorageViewModelFactoryImpl> FLWidgetViewModelWiring::CloudStorage(
    const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session) {
    return FLWidgetCloudStorageViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateFileShareCloudUIModelFactory(widgets.GetBackendRoot(),
                                                       widgets.GetFrontendDispatcher(), widgets.GetSettings(),
                                                       session.GetSessionFeatureCloudStorage()));
}

std::shared_ptr<FLWidgetFileShareViewModelFactoryImpl> FLWidgetViewModelWiring::FileShare(
    const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session) {
    return FLWidgetFileShareViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateFileShareLocalUIModelFactory(widgets.GetFrontendDispatcher(),
                                                       session.GetSessionFeatureFileBox()));
}

std::shared_ptr<FLWidgetVideoActionsViewModelFactoryImpl> FLWidgetViewModelWiring::VideoActions(
    const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session,
    const std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter>& statisticsUIAdapter) {
    return FLWidgetVideoActionsViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateVideoWidgetActionsUIModelFactory(
            widgets.GetFrontendDispatcher(), session.GetConnection(), session.GetParticipantManager(),
            session.GetSessionFeatureChangePresenter(), session.GetSessionFeatureFileBox(),
            session.GetSessionFeatureChat(), session.GetSessionFeatureAudio(),
            session.GetSessionFeatureParticipants(), flstd::nn_checked(statisticsUIAdapter)));
}

std::shared_ptr<FLWidgetVideoViewModelFactoryImpl> FLWidgetViewModelWiring::Video(
    const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session,
    std::shared_ptr<flmeetingsession::IMeetingSessionPart> meetingSessionPart,
    std::shared_ptr<FLMeetingInvitationViewModelFactory> invitationViewModelFactory) {
    return FLWidgetVideoViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateVideoWidgetUIModelFactory(
            session.GetSessionId(), session.GetParticipantManager(), widgets.GetFrontendDispatcher(),
            session.GetSessionFeatureVideo(), session.GetSessionFeatureVideoSecond(),
            session.GetSessionFeatureParticipants(), session.GetExtraVideoWidgetInput(),
            std::move(meetingSessionPart)),
        std::move(invitationViewModelFactory));
}

FLWidgetViewModelWiring::ParticipantFunctions FLWidgetViewModelWiring::SessionListParticipantFunctions(
    const fluimodels::IWidgetsDependency& widgets, std::weak_ptr<void> endpoint) {
    const auto actions = widgets.GetParticipantActions();
    if (!actions) return {};
    ParticipantFunctions functions;
    functions.predicate = actions->GetParticipantPredicate();
    auto action = actions->GetParticipantAction();
    if (action) {
        // The completion refers to the session's endpoint but never keeps it alive (the session list may
        // outlive the meeting); nothing in this program waits for the action's end.
        functions.action = [action = std::move(action), endpoint = std::move(endpoint)](
                               uint32_t participantId) { action(participantId, [endpoint] {}); };
    }
    return functions;
}

std::wstring FLWidgetViewModelWiring::SessionListTitle() {
    return flshared::TranslateString("IDS_WIDGET_SESSIONLIST_TITLE");
}

}  // namespace flapplication
