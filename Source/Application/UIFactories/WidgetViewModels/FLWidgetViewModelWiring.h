#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/AppKit/FLWidgetAudioConferenceViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetChatViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetCloudStorageViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetFileShareViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetVideoActionsViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetVideoViewModelFactoryImpl.h"

namespace flbasesession {
class ISessionEndpoint;
}
namespace flmeetingsession {
class IMeetingSessionPart;
}
namespace flplatform {
class FLMeetingInvitationViewModelFactory;
}
namespace fluimodels {
class IBehavioralStatisticsUIAdapter;
class IWidgetsDependency;
}  // namespace fluimodels

namespace flapplication {

// The wiring of the widgets that a meeting's host and its participants build alike: each operation makes
// the widget's UI-model factory from the widgets dependency and the session's parts, read now, and wraps
// it in a new view-model factory. A missing part is handed on as an empty pointer.
class FLWidgetViewModelWiring {
public:
    // The session list's optional participant predicate and action (bound to the participant alone).
    struct ParticipantFunctions {
        std::function<bool(uint32_t participantId)> predicate;
        std::function<void(uint32_t participantId)> action;
    };

    static std::shared_ptr<flplatform::FLWidgetAudioConferenceViewModelFactoryImpl> AudioConference(
        const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session);
    static std::shared_ptr<flplatform::FLWidgetChatViewModelFactoryImpl> Chat(
        const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session);
    static std::shared_ptr<flplatform::FLWidgetCloudStorageViewModelFactoryImpl> CloudStorage(
        const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session);
    static std::shared_ptr<flplatform::FLWidgetFileShareViewModelFactoryImpl> FileShare(
        const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session);
    // Throws "nn_checked nullable is null" when the adapter is empty.
    static std::shared_ptr<flplatform::FLWidgetVideoActionsViewModelFactoryImpl> VideoActions(
        const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session,
        const std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter>& statisticsUIAdapter);
    static std::shared_ptr<flplatform::FLWidgetVideoViewModelFactoryImpl> Video(
        const fluimodels::IWidgetsDependency& widgets, const flbasesession::ISessionEndpoint& session,
        std::shared_ptr<flmeetingsession::IMeetingSessionPart> meetingSessionPart,
        std::shared_ptr<flplatform::FLMeetingInvitationViewModelFactory> invitationViewModelFactory);

    // The widgets dependency's participant functions, the action bound so that its completion refers to
    // the endpoint only weakly; both empty when the dependency offers none.
    static ParticipantFunctions SessionListParticipantFunctions(const fluimodels::IWidgetsDependency& widgets,
                                                                std::weak_ptr<void> endpoint);
    // The translated title of the session list.
    static std::wstring SessionListTitle();
};

}  // namespace flapplication
