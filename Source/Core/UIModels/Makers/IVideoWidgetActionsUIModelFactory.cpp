#include "Core/UIModels/Makers/IVideoWidgetActionsUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertVideoWidgetActionsUIModelFactory : public IVideoWidgetActionsUIModelFactory {};

InstallableCreator<IVideoWidgetActionsUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IVideoWidgetActionsUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IVideoWidgetActionsUIModelFactory::~IVideoWidgetActionsUIModelFactory() = default;

std::shared_ptr<IVideoWidgetActionsUIModelFactory> CreateVideoWidgetActionsUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flshared::CConnectParam> connection,
    std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
    std::shared_ptr<flbasesession::ISessionFeatureChangePresenter> changePresenter,
    std::shared_ptr<flbasesession::ISessionFeatureFileBox> fileBox,
    std::shared_ptr<flbasesession::ISessionFeatureChat> chat,
    std::shared_ptr<flbasesession::ISessionFeatureAudio> audioConference,
    std::shared_ptr<flbasesession::ISessionFeatureParticipants> participants,
    flstd::nn<std::shared_ptr<IBehavioralStatisticsUIAdapter>> statisticsUIAdapter) {
    if (!AllPresent(frontendDispatcher, connection, participantManager, changePresenter, fileBox, chat,
                    audioConference, participants))
        return {};
    return Installed().Create<InertVideoWidgetActionsUIModelFactory>(
        std::move(frontendDispatcher), std::move(connection), std::move(participantManager),
        std::move(changePresenter), std::move(fileBox), std::move(chat), std::move(audioConference),
        std::move(participants), std::move(statisticsUIAdapter));
}

void SetVideoWidgetActionsUIModelFactoryCreator(IVideoWidgetActionsUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
