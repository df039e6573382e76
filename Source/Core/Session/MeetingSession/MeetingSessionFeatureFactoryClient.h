#pragma once

#include <functional>
#include <memory>

namespace flsettings {
class ISettings;
}
namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flmodellocator {
class IBackendRoot;
}

namespace flapplication {

class AppSessionManager;
class SendInfoConnectors;

// Makes the features of outgoing (client-side) meeting sessions. Not built yet: a stand-in the meeting
// sessions will fill.
class MeetingSessionFeatureFactoryClient {
public:
    using Creator = std::function<std::shared_ptr<MeetingSessionFeatureFactoryClient>(
        std::shared_ptr<flsettings::ISettings>, std::shared_ptr<flmodellocator::IBackendRoot>,
        std::shared_ptr<flinterprocessbase::IInterProcessBase>, std::shared_ptr<AppSessionManager>,
        std::shared_ptr<SendInfoConnectors>)>;

    virtual ~MeetingSessionFeatureFactoryClient();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<MeetingSessionFeatureFactoryClient> Create(
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
        std::shared_ptr<AppSessionManager> sessionManager,
        std::shared_ptr<SendInfoConnectors> sendInfoConnectors);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    // Prepares the factory.
    virtual void Initialize() = 0;
};

}  // namespace flapplication
