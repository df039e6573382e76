#include "Core/Backend/ModelLocator/MorvaBackendRootFactory.h"

#include <utility>

#include "Core/Backend/ModelLocator/BackendRootMorva.h"

namespace flapplication {

MorvaBackendRootFactory::MorvaBackendRootFactory(
    std::shared_ptr<flbasesession::IAbstractConnectionFactory> connectionFactory,
    std::shared_ptr<flguibackend::Detail::LocalDevice> localDevice,
    std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
    std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
    std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
    std::shared_ptr<void> partnerlistPersistenceFactory)
    : m_connectionFactory(std::move(connectionFactory)),
      m_localDevice(std::move(localDevice)),
      m_dispatcher(std::move(dispatcher)),
      m_chatConnector(std::move(chatConnector)),
      m_invitationReceiver(std::move(invitationReceiver)),
      m_invitationSender(std::move(invitationSender)),
      m_partnerlistPersistenceFactory(std::move(partnerlistPersistenceFactory)) {}

std::shared_ptr<flmodellocator::IBackendRoot> MorvaBackendRootFactory::Build(
    std::shared_ptr<flsettings::ISettings> settings) const {
    auto root = std::make_shared<flmodellocator::Detail::BackendRootMorva>();
    root->settings = std::move(settings);
    return root;
}

}  // namespace flapplication
