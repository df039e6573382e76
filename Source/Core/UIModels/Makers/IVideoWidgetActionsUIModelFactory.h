#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flbasesession {
class ISessionFeatureAudio;
class ISessionFeatureChangePresenter;
class ISessionFeatureChat;
class ISessionFeatureFileBox;
class ISessionFeatureParticipants;
}  // namespace flbasesession

namespace flclientbase {
class IDispatcher;
}

namespace flshared {
class CConnectParam;
class ICommonParticipantManager;
}  // namespace flshared

namespace fluimodels {

class IBehavioralStatisticsUIAdapter;

// Makes the models of the video widget's actions. Not built yet: a stand-in the widget models will fill.
class IVideoWidgetActionsUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IVideoWidgetActionsUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flshared::CConnectParam> connection,
        std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
        std::shared_ptr<flbasesession::ISessionFeatureChangePresenter> changePresenter,
        std::shared_ptr<flbasesession::ISessionFeatureFileBox> fileBox,
        std::shared_ptr<flbasesession::ISessionFeatureChat> chat,
        std::shared_ptr<flbasesession::ISessionFeatureAudio> audioConference,
        std::shared_ptr<flbasesession::ISessionFeatureParticipants> participants,
        flstd::nn<std::shared_ptr<IBehavioralStatisticsUIAdapter>> statisticsUIAdapter)>;

    virtual ~IVideoWidgetActionsUIModelFactory();
};

// Empty when frontendDispatcher, connection, participantManager, changePresenter, fileBox, chat,
// audioConference or participants is missing (the creator is then not asked). Through the installed creator;
// without one, a factory that makes nothing.
std::shared_ptr<IVideoWidgetActionsUIModelFactory> CreateVideoWidgetActionsUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flshared::CConnectParam> connection,
    std::shared_ptr<flshared::ICommonParticipantManager> participantManager,
    std::shared_ptr<flbasesession::ISessionFeatureChangePresenter> changePresenter,
    std::shared_ptr<flbasesession::ISessionFeatureFileBox> fileBox,
    std::shared_ptr<flbasesession::ISessionFeatureChat> chat,
    std::shared_ptr<flbasesession::ISessionFeatureAudio> audioConference,
    std::shared_ptr<flbasesession::ISessionFeatureParticipants> participants,
    flstd::nn<std::shared_ptr<IBehavioralStatisticsUIAdapter>> statisticsUIAdapter);
// Installs the creator (an empty one restores the default).
void SetVideoWidgetActionsUIModelFactoryCreator(IVideoWidgetActionsUIModelFactory::Creator creator);

}  // namespace fluimodels
