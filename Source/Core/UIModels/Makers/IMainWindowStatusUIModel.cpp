#include "Core/UIModels/Makers/IMainWindowStatusUIModel.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertMainWindowStatusUIModel : public IMainWindowStatusUIModel {};

InstallableCreator<IMainWindowStatusUIModel::Creator>& Installed() {
    static InstallableCreator<IMainWindowStatusUIModel::Creator> creator;
    return creator;
}

}  // namespace

IMainWindowStatusUIModel::~IMainWindowStatusUIModel() = default;

std::shared_ptr<IMainWindowStatusUIModel> CreateMainWindowStatusUIModel(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flguibackend::ITimeToReadyStatistics> timeToReadyStatistics,
    std::shared_ptr<IBehavioralStatisticsUIAdapter> statisticsUIAdapter) {
    return Installed().Create<InertMainWindowStatusUIModel>(
        std::move(frontendDispatcher), std::move(settings), std::move(timeToReadyStatistics),
        std::move(statisticsUIAdapter));
}

void SetMainWindowStatusUIModelCreator(IMainWindowStatusUIModel::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
