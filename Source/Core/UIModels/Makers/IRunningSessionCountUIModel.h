#pragma once

#include <functional>
#include <memory>

namespace flapplication {
class AppSessionManager;
}
namespace flclientbase {
class IDispatcher;
}

namespace fluimodels {

// Counts the running sessions, for the main window's visibility. Not built yet: a stand-in the
// application's UI models will fill.
class IRunningSessionCountUIModel {
public:
    using Creator = std::function<std::shared_ptr<IRunningSessionCountUIModel>(
        std::shared_ptr<flapplication::AppSessionManager> sessionManager,
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher)>;

    virtual ~IRunningSessionCountUIModel();
};

// The model over the session manager and the front-end dispatcher. Through the installed creator; without
// one, a model that does nothing.
std::shared_ptr<IRunningSessionCountUIModel> CreateRunningSessionCountUIModel(
    std::shared_ptr<flapplication::AppSessionManager> sessionManager,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher);
// Installs the creator (an empty one restores the default).
void SetRunningSessionCountUIModelCreator(IRunningSessionCountUIModel::Creator creator);

}  // namespace fluimodels
