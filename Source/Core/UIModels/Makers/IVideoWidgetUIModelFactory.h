#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace flbasesession {
class IOptionalServerFeature;
class ISessionFeatureParticipants;
class ISessionFeatureVideo;
}  // namespace flbasesession

namespace flclientbase {
class IDispatcher;
}

namespace flmeetingsession {
class IMeetingSessionPart;
}

namespace flshared {
class ICommonParticipantManager;
}

namespace fluimodels {

// Makes the models of the video widget. Not built yet: a stand-in the widget models will fill.
class IVideoWidgetUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IVideoWidgetUIModelFactory>(
        uint32_t sessionId, std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flbasesession::ISessionFeatureVideo> localVideo,
        std::shared_ptr<flbasesession::ISessionFeatureVideo> remoteVideo,
        std::shared_ptr<flbasesession::ISessionFeatureParticipants> participants,
        std::shared_ptr<flbasesession::IOptionalServerFeature> extraInput,
        std::shared_ptr<flmeetingsession::IMeetingSessionPart> meetingSessionPart)>;

    virtual ~IVideoWidgetUIModelFactory();
};

// Empty when participantManager, frontendDispatcher, localVideo, remoteVideo, participants or
// meetingSessionPart is missing (the creator is then not asked). Through the installed creator; without one,
// a factory that makes nothing.
std::shared_ptr<IVideoWidgetUIModelFactory> CreateVideoWidgetUIModelFactory(
    uint32_t sessionId, std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureVideo> localVideo,
    std::shared_ptr<flbasesession::ISessionFeatureVideo> remoteVideo,
    std::shared_ptr<flbasesession::ISessionFeatureParticipants> participants,
    std::shared_ptr<flbasesession::IOptionalServerFeature> extraInput,
    std::shared_ptr<flmeetingsession::IMeetingSessionPart> meetingSessionPart);
// Installs the creator (an empty one restores the default).
void SetVideoWidgetUIModelFactoryCreator(IVideoWidgetUIModelFactory::Creator creator);

}  // namespace fluimodels
