#include "Core/UIModels/Makers/IMeetingJoinUIModel.h"

#include <utility>

namespace flmeetingjoinuimodel {

namespace {

class InertMeetingJoinUIModel : public IMeetingJoinUIModel {};

IMeetingJoinUIModel::Creator& Installed() {
    static IMeetingJoinUIModel::Creator creator;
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
    if (Installed())
        return Installed()(std::move(frontendDispatcher), std::move(settings), std::move(connectionFactory),
                           std::move(sessionManager), std::move(statisticsHandler));
    return std::make_shared<InertMeetingJoinUIModel>();
}

void SetMeetingJoinUIModelCreator(IMeetingJoinUIModel::Creator creator) { Installed() = std::move(creator); }

}  // namespace flmeetingjoinuimodel
