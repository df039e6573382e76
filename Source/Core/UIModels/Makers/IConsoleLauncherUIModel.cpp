#include "Core/UIModels/Makers/IConsoleLauncherUIModel.h"

#include <utility>

namespace fluimodels {

namespace {

class InertConsoleLauncherUIModel : public IConsoleLauncherUIModel {};

IConsoleLauncherUIModel::Creator& Installed() {
    static IConsoleLauncherUIModel::Creator creator;
    return creator;
}

}  // namespace

IConsoleLauncherUIModel::~IConsoleLauncherUIModel() = default;

std::shared_ptr<IConsoleLauncherUIModel> CreateConsoleLauncherUIModel(
    std::shared_ptr<void> consoleLauncherHelper, std::shared_ptr<flaccount::IAccount> account,
    std::shared_ptr<void> accountObject, std::shared_ptr<IBehavioralStatisticsUIAdapter> adapter) {
    if (Installed()) {
        return Installed()(std::move(consoleLauncherHelper), std::move(account), std::move(accountObject),
                           std::move(adapter));
    }
    return std::make_shared<InertConsoleLauncherUIModel>();
}

void SetConsoleLauncherUIModelCreator(IConsoleLauncherUIModel::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
