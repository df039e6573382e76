#pragma once

#include <functional>
#include <memory>

namespace flclientbase {
class IDispatcher;
}
namespace flsettings {
class ISettings;
}
namespace flguibackend {
class ITimeToReadyStatistics;
}

namespace fluimodels {

class IBehavioralStatisticsUIAdapter;

// The model behind the main window's status line (ready, connecting, offline). Not built yet: a stand-in the
// application's UI models will fill.
class IMainWindowStatusUIModel {
public:
    using Creator = std::function<std::shared_ptr<IMainWindowStatusUIModel>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flguibackend::ITimeToReadyStatistics> timeToReadyStatistics,
        std::shared_ptr<IBehavioralStatisticsUIAdapter> statisticsUIAdapter)>;

    virtual ~IMainWindowStatusUIModel();
};

// The model over the front-end dispatcher, the settings, the time-to-ready statistics and the statistics
// adapter. Through the installed creator; without one, a model that does nothing.
std::shared_ptr<IMainWindowStatusUIModel> CreateMainWindowStatusUIModel(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flguibackend::ITimeToReadyStatistics> timeToReadyStatistics,
    std::shared_ptr<IBehavioralStatisticsUIAdapter> statisticsUIAdapter);
// Installs the creator (an empty one restores the default).
void SetMainWindowStatusUIModelCreator(IMainWindowStatusUIModel::Creator creator);

}  // namespace fluimodels
