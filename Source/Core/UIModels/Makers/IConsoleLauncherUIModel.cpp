#include "Core/UIModels/Makers/IConsoleLauncherUIModel.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertConsoleLauncherUIModel : public IConsoleLauncherUIModel {};

InstallableCreator<IConsoleLauncherUIModel::Creator>& Installed() {
    static InstallableCreator<IConsoleLauncherUIModel::Creator> creator;
    return creator;
}

}  // namespace

IConsoleLauncherUIModel::~IConsoleLauncherUIModel() = default;

std::shared_ptr<IConsoleLauncherUIModel> CreateConsoleLauncherUIModel(
    std::shared_ptr<void> consoleLauncherHelper, std::shared_ptr<flaccount::IAccount> account,
    std::shared_ptr<void> accountObject, std::shared_ptr<IBehavioralStatisticsUIAdapter> adapter) {
    return Installed().Create<InertConsoleLauncherUIModel>(
        std::move(consoleLauncherHelper), std::move(account), std::move(accountObject), std::move(adapter));
}

void SetConsoleLauncherUIModelCreator(IConsoleLauncherUIModel::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
