#include "Core/UIModels/Makers/IVideoWidgetUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertVideoWidgetUIModelFactory : public IVideoWidgetUIModelFactory {};

IVideoWidgetUIModelFactory::Creator& InstalledVideoWidgetUIModelFactory() {
    static IVideoWidgetUIModelFactory::Creator creator;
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
    if (!participantManager || !frontendDispatcher || !localVideo || !remoteVideo || !participants ||
        !meetingSessionPart)
        return {};
    if (InstalledVideoWidgetUIModelFactory())
        return InstalledVideoWidgetUIModelFactory()(sessionId, std::move(participantManager),
                                                    std::move(frontendDispatcher), std::move(localVideo),
                                                    std::move(remoteVideo), std::move(participants),
                                                    std::move(extraInput), std::move(meetingSessionPart));
    return std::make_shared<InertVideoWidgetUIModelFactory>();
}

void SetVideoWidgetUIModelFactoryCreator(IVideoWidgetUIModelFactory::Creator creator) {
    InstalledVideoWidgetUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
