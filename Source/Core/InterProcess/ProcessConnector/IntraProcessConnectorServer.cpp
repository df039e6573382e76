#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Platform/Threads/MutexLock.h"

namespace flprocessconnector {

IntraProcessConnectorServer::IntraProcessConnectorServer(ProcessConnector::EventFunction eventFunction)
    : m_eventFunction(std::move(eventFunction)) {}

IntraProcessConnectorServer::~IntraProcessConnectorServer() = default;

std::shared_ptr<IntraProcessConnector> IntraProcessConnectorServer::Connect(
    const std::shared_ptr<IntraProcessConnector>& client) {
    if (!client)
        throw std::invalid_argument("IntraProcessConnectorServer::Connect without a client connector");
    auto serverSide = std::make_shared<IntraProcessConnector>(m_eventFunction);
    serverSide->SetPeer(client);
    client->SetPeer(serverSide);
    flplatform::MutexLock lock(m_mutex);
    m_connectors.push_back(serverSide);
    return serverSide;
}

void IntraProcessConnectorServer::StopAll() {
    // The list is taken out first and the connectors are stopped outside the lock: a Stop called on its own
    // strand runs the peer's event function at once, and that function may come back here (Remove).
    std::vector<std::shared_ptr<IntraProcessConnector>> connectors;
    {
        flplatform::MutexLock lock(m_mutex);
        connectors.swap(m_connectors);
    }
    for (auto it = connectors.rbegin(); it != connectors.rend(); ++it) (*it)->Stop();
}

void IntraProcessConnectorServer::Remove(const std::shared_ptr<ProcessConnector>& connector) {
    flplatform::MutexLock lock(m_mutex);
    std::erase_if(m_connectors, [&connector](const std::shared_ptr<IntraProcessConnector>& entry) {
        return entry == connector;
    });
}

std::vector<std::shared_ptr<IntraProcessConnector>> IntraProcessConnectorServer::GetConnectors() const {
    flplatform::MutexLock lock(m_mutex);
    return m_connectors;
}

}  // namespace flprocessconnector
