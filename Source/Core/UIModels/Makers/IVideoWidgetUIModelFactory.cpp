#include "Core/UIModels/Makers/IVideoWidgetUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertVideoWidgetUIModelFactory : public IVideoWidgetUIModelFactory {};

InstallableCreator<IVideoWidgetUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IVideoWidgetUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IVideoWidgetUIModelFactory::~IVideoWidgetUIModelFactory() = default;

std::shared_ptr<IVideoWidgetUIModelFactory> CreateVideoWidgetUIModelFactory(
    uint32_t sessionId, std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureVideo> localVideo,
    std::shared_ptr<flbasesession::ISessionFeatureVideo> remoteVideo,
    std::shared_ptr<flbasesession::ISessionFeatureParticipants> participants,
    std::shared_ptr<flbasesession::IOptionalServerFeature> extraInput,
    std::shared_ptr<flmeetingsession::IMeetingSessionPart> meetingSessionPart) {
    if (!AllPresent(participantManager, frontendDispatcher, localVideo, remoteVideo, participants,
                    meetingSessionPart))
        return {};
    return Installed().Create<InertVideoWidgetUIModelFactory>(
        sessionId, std::move(participantManager), std::move(frontendDispatcher), std::move(localVideo),
        std::move(remoteVideo), std::move(participants), std::move(extraInput),
        std::move(meetingSessionPart));
}

void SetVideoWidgetUIModelFactoryCreator(IVideoWidgetUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
