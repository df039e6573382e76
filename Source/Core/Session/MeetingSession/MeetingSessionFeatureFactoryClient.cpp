#include "Core/Session/MeetingSession/MeetingSessionFeatureFactoryClient.h"

#include <utility>

namespace flapplication {

namespace {

class InertMeetingSessionFeatureFactoryClient : public MeetingSessionFeatureFactoryClient {
public:
    void Initialize() override {}
};

MeetingSessionFeatureFactoryClient::Creator& Installed() {
    static MeetingSessionFeatureFactoryClient::Creator creator;
    return creator;
}

}  // namespace

MeetingSessionFeatureFactoryClient::~MeetingSessionFeatureFactoryClient() = default;

std::shared_ptr<MeetingSessionFeatureFactoryClient> MeetingSessionFeatureFactoryClient::Create(
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
    std::shared_ptr<AppSessionManager> sessionManager,
    std::shared_ptr<SendInfoConnectors> sendInfoConnectors) {
    if (Installed())
        return Installed()(std::move(settings), std::move(backendRoot), std::move(interProcess),
                           std::move(sessionManager), std::move(sendInfoConnectors));
    return std::make_shared<InertMeetingSessionFeatureFactoryClient>();
}

void MeetingSessionFeatureFactoryClient::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flapplication
