#include "Core/UIModels/Makers/IVideoWidgetActionsUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertVideoWidgetActionsUIModelFactory : public IVideoWidgetActionsUIModelFactory {};

IVideoWidgetActionsUIModelFactory::Creator& InstalledVideoWidgetActionsUIModelFactory() {
    static IVideoWidgetActionsUIModelFactory::Creator creator;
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
    if (!frontendDispatcher || !connection || !participantManager || !changePresenter || !fileBox || !chat ||
        !audioConference || !participants)
        return {};
    if (InstalledVideoWidgetActionsUIModelFactory())
        return InstalledVideoWidgetActionsUIModelFactory()(
            std::move(frontendDispatcher), std::move(connection), std::move(participantManager),
            std::move(changePresenter), std::move(fileBox), std::move(chat), std::move(audioConference),
            std::move(participants), std::move(statisticsUIAdapter));
    return std::make_shared<InertVideoWidgetActionsUIModelFactory>();
}

void SetVideoWidgetActionsUIModelFactoryCreator(IVideoWidgetActionsUIModelFactory::Creator creator) {
    InstalledVideoWidgetActionsUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
