#pragma once

#include <memory>

namespace flbasesession {
class IAbstractConnectionFactory;
}
namespace flguibackend {
namespace ClientConnector {
class IChatConnector;
}
namespace Detail {
class LocalDevice;
}
}  // namespace flguibackend
namespace flmodellocator {
class IBackendRoot;
}
namespace flsettings {
class ISettings;
}
namespace flshared {
class BlockableDispatcher;
}

namespace flapplication {

// Builds the backend root of all editions from what the core made before it. The backend's services are
// not built yet, so the root it builds holds only the settings; the inputs are kept for them.
class MorvaBackendRootFactory {
public:
    MorvaBackendRootFactory(std::shared_ptr<flbasesession::IAbstractConnectionFactory> connectionFactory,
                            std::shared_ptr<flguibackend::Detail::LocalDevice> localDevice,
                            std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
                            std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
                            std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
                            std::shared_ptr<void> partnerlistPersistenceFactory);

    // A new root over the settings (which may be empty).
    std::shared_ptr<flmodellocator::IBackendRoot> Build(
        std::shared_ptr<flsettings::ISettings> settings) const;

private:
    std::shared_ptr<flbasesession::IAbstractConnectionFactory> m_connectionFactory;
    std::shared_ptr<flguibackend::Detail::LocalDevice> m_localDevice;
    std::shared_ptr<flshared::BlockableDispatcher> m_dispatcher;
    std::shared_ptr<flguibackend::ClientConnector::IChatConnector> m_chatConnector;
    std::shared_ptr<void> m_invitationReceiver;
    std::shared_ptr<void> m_invitationSender;
    std::shared_ptr<void> m_partnerlistPersistenceFactory;
};

}  // namespace flapplication
