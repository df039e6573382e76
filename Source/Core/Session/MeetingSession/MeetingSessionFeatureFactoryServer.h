#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flsettings {
class ISettings;
}
namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flmodellocator {
class IBackendRoot;
}
namespace flwindowblacklist {
class IWindowBlacklist;
}

namespace flapplication {

class AppSessionManager;

// Makes the features of incoming (server-side) meeting sessions. Not built yet: a stand-in the meeting
// sessions will fill.
class MeetingSessionFeatureFactoryServer {
public:
    using Creator = std::function<std::shared_ptr<MeetingSessionFeatureFactoryServer>(
        std::shared_ptr<flsettings::ISettings>, std::shared_ptr<flmodellocator::IBackendRoot>,
        flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>>, std::shared_ptr<AppSessionManager>,
        std::shared_ptr<flwindowblacklist::IWindowBlacklist>)>;

    virtual ~MeetingSessionFeatureFactoryServer();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<MeetingSessionFeatureFactoryServer> Create(
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
        flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> interProcess,
        std::shared_ptr<AppSessionManager> sessionManager,
        std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklist);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    // Prepares the factory.
    virtual void Initialize() = 0;
};

}  // namespace flapplication
