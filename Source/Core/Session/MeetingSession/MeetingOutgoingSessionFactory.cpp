#include "Core/Session/MeetingSession/MeetingOutgoingSessionFactory.h"

#include <utility>

namespace flmeetingsession {

namespace {

class InertMeetingOutgoingSessionFactory : public MeetingOutgoingSessionFactory {
public:
};

MeetingOutgoingSessionFactory::Creator& Installed() {
    static MeetingOutgoingSessionFactory::Creator creator;
    return creator;
}

}  // namespace

MeetingOutgoingSessionFactory::~MeetingOutgoingSessionFactory() = default;

std::shared_ptr<MeetingOutgoingSessionFactory> MeetingOutgoingSessionFactory::Create(
    std::shared_ptr<flapplication::SendInfoConnectors> sendInfoConnectors,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flapplication::MeetingLoginStateHandler> loginStateHandler,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot, std::function<void(int32_t)> errorCallback,
    std::shared_ptr<flapplication::MeetingSessionFeatureFactoryClient> featureFactory,
    std::shared_ptr<flguibackend::GlobalPhoneTable> phoneTable) {
    if (Installed())
        return Installed()(std::move(sendInfoConnectors), std::move(settings), std::move(loginStateHandler),
                           std::move(backendRoot), std::move(errorCallback), std::move(featureFactory),
                           std::move(phoneTable));
    return std::make_shared<InertMeetingOutgoingSessionFactory>();
}

void MeetingOutgoingSessionFactory::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flmeetingsession
