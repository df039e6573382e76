#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace flsettings {
class ISettings;
}
namespace flmodellocator {
class IBackendRoot;
}
namespace flapplication {
class SendInfoConnectors;
class MeetingLoginStateHandler;
class MeetingSessionFeatureFactoryServer;
}  // namespace flapplication
namespace flguibackend {
class GlobalPhoneTable;
}

namespace flmeetingsession {

// Makes incoming meeting sessions; the error callback gets the 32-bit end code of each meeting
// endpoint. Not built yet: a stand-in the meeting sessions will fill.
class MeetingIncomingSessionFactory {
public:
    using Creator = std::function<std::shared_ptr<MeetingIncomingSessionFactory>(
        std::shared_ptr<flapplication::SendInfoConnectors>, std::shared_ptr<flsettings::ISettings>,
        std::shared_ptr<flapplication::MeetingLoginStateHandler>,
        std::shared_ptr<flmodellocator::IBackendRoot>, std::function<void(int32_t)>,
        std::shared_ptr<flapplication::MeetingSessionFeatureFactoryServer>,
        std::shared_ptr<flguibackend::GlobalPhoneTable>)>;

    virtual ~MeetingIncomingSessionFactory();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<MeetingIncomingSessionFactory> Create(
        std::shared_ptr<flapplication::SendInfoConnectors> sendInfoConnectors,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flapplication::MeetingLoginStateHandler> loginStateHandler,
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot, std::function<void(int32_t)> errorCallback,
        std::shared_ptr<flapplication::MeetingSessionFeatureFactoryServer> featureFactory,
        std::shared_ptr<flguibackend::GlobalPhoneTable> phoneTable);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flmeetingsession
