#include "Core/Session/MeetingSession/MeetingSessionFeatureFactoryServer.h"

#include <utility>

namespace flapplication {

namespace {

class InertMeetingSessionFeatureFactoryServer : public MeetingSessionFeatureFactoryServer {
public:
    void Initialize() override {}
};

MeetingSessionFeatureFactoryServer::Creator& Installed() {
    static MeetingSessionFeatureFactoryServer::Creator creator;
    return creator;
}

}  // namespace

MeetingSessionFeatureFactoryServer::~MeetingSessionFeatureFactoryServer() = default;

std::shared_ptr<MeetingSessionFeatureFactoryServer> MeetingSessionFeatureFactoryServer::Create(
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> interProcess,
    std::shared_ptr<AppSessionManager> sessionManager,
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklist) {
    if (Installed())
        return Installed()(std::move(settings), std::move(backendRoot), std::move(interProcess),
                           std::move(sessionManager), std::move(windowBlacklist));
    return std::make_shared<InertMeetingSessionFeatureFactoryServer>();
}

void MeetingSessionFeatureFactoryServer::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flapplication
