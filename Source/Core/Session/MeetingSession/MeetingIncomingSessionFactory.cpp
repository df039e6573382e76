#include "Core/Session/MeetingSession/MeetingIncomingSessionFactory.h"

#include <utility>

namespace flmeetingsession {

namespace {

class InertMeetingIncomingSessionFactory : public MeetingIncomingSessionFactory {
public:
};

MeetingIncomingSessionFactory::Creator& Installed() {
    static MeetingIncomingSessionFactory::Creator creator;
    return creator;
}

}  // namespace

MeetingIncomingSessionFactory::~MeetingIncomingSessionFactory() = default;

std::shared_ptr<MeetingIncomingSessionFactory> MeetingIncomingSessionFactory::Create(
    std::shared_ptr<flapplication::SendInfoConnectors> sendInfoConnectors,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flapplication::MeetingLoginStateHandler> loginStateHandler,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot, std::function<void(int32_t)> errorCallback,
    std::shared_ptr<flapplication::MeetingSessionFeatureFactoryServer> featureFactory,
    std::shared_ptr<flguibackend::GlobalPhoneTable> phoneTable) {
    if (Installed())
        return Installed()(std::move(sendInfoConnectors), std::move(settings), std::move(loginStateHandler),
                           std::move(backendRoot), std::move(errorCallback), std::move(featureFactory),
                           std::move(phoneTable));
    return std::make_shared<InertMeetingIncomingSessionFactory>();
}

void MeetingIncomingSessionFactory::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flmeetingsession
