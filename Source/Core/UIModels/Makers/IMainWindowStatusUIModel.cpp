#include "Core/UIModels/Makers/IMainWindowStatusUIModel.h"

#include <utility>

namespace fluimodels {

namespace {

class InertMainWindowStatusUIModel : public IMainWindowStatusUIModel {};

IMainWindowStatusUIModel::Creator& Installed() {
    static IMainWindowStatusUIModel::Creator creator;
    return creator;
}

}  // namespace

IMainWindowStatusUIModel::~IMainWindowStatusUIModel() = default;

std::shared_ptr<IMainWindowStatusUIModel> CreateMainWindowStatusUIModel(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flguibackend::ITimeToReadyStatistics> timeToReadyStatistics,
    std::shared_ptr<IBehavioralStatisticsUIAdapter> statisticsUIAdapter) {
    if (Installed())
        return Installed()(std::move(frontendDispatcher), std::move(settings),
                           std::move(timeToReadyStatistics), std::move(statisticsUIAdapter));
    return std::make_shared<InertMainWindowStatusUIModel>();
}

void SetMainWindowStatusUIModelCreator(IMainWindowStatusUIModel::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
