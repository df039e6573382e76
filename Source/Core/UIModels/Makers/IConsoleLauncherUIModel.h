#pragma once

#include <functional>
#include <memory>

namespace flaccount {
class IAccount;
}

namespace fluimodels {

class IBehavioralStatisticsUIAdapter;

// The model behind the console launcher of the main window. Not built yet: a stand-in the application's
// UI models will fill.
class IConsoleLauncherUIModel {
public:
    using Creator = std::function<std::shared_ptr<IConsoleLauncherUIModel>(
        std::shared_ptr<void> consoleLauncherHelper, std::shared_ptr<flaccount::IAccount> account,
        std::shared_ptr<void> accountObject, std::shared_ptr<IBehavioralStatisticsUIAdapter> adapter)>;

    virtual ~IConsoleLauncherUIModel();
};

// Makes the model from the console-launcher source, the account, the account object and the statistics
// adapter, through the installed creator; without one, a model that does nothing.
std::shared_ptr<IConsoleLauncherUIModel> CreateConsoleLauncherUIModel(
    std::shared_ptr<void> consoleLauncherHelper, std::shared_ptr<flaccount::IAccount> account,
    std::shared_ptr<void> accountObject, std::shared_ptr<IBehavioralStatisticsUIAdapter> adapter);
// Installs the creator (an empty one restores the default).
void SetConsoleLauncherUIModelCreator(IConsoleLauncherUIModel::Creator creator);

}  // namespace fluimodels
