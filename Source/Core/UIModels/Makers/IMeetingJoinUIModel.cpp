#include "Core/UIModels/Makers/IMeetingJoinUIModel.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace flmeetingjoinuimodel {

namespace {

class InertMeetingJoinUIModel : public IMeetingJoinUIModel {};

fluimodels::InstallableCreator<IMeetingJoinUIModel::Creator>& Installed() {
    static fluimodels::InstallableCreator<IMeetingJoinUIModel::Creator> creator;
    return creator;
}

}  // namespace

IMeetingJoinUIModel::~IMeetingJoinUIModel() = default;

std::shared_ptr<IMeetingJoinUIModel> CreateMeetingJoinUIModel(
    flstd::nn<std::shared_ptr<flclientbase::IDispatcher>> frontendDispatcher,
    flstd::nn<std::shared_ptr<flsettings::ISettings>> settings,
    flstd::nn<std::shared_ptr<flbasesession::IAbstractConnectionFactory>> connectionFactory,
    flstd::nn<std::shared_ptr<flapplication::AppSessionManager>> sessionManager,
    flstd::nn<std::shared_ptr<flguibackend::IBehavioralStatisticsHandler>> statisticsHandler) {
    return Installed().Create<InertMeetingJoinUIModel>(
        std::move(frontendDispatcher), std::move(settings), std::move(connectionFactory),
        std::move(sessionManager), std::move(statisticsHandler));
}

void SetMeetingJoinUIModelCreator(IMeetingJoinUIModel::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace flmeetingjoinuimodel
