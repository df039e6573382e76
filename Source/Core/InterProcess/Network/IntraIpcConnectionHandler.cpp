#include "Core/InterProcess/Network/IntraIpcConnectionHandler.h"

#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"
#include "Platform/Threads/MutexLock.h"

namespace flnetwork {

std::shared_ptr<IntraIpcConnectionHandler> IntraIpcConnectionHandler::Create() {
    return std::shared_ptr<IntraIpcConnectionHandler>(new IntraIpcConnectionHandler());
}

void IntraIpcConnectionHandler::Start(const EventFunction& eventFunction) {
    auto server = std::make_shared<flprocessconnector::IntraProcessConnectorServer>(eventFunction);
    flplatform::MutexLock lock(m_mutex);
    m_server = std::move(server);
}

void IntraIpcConnectionHandler::Stop() {
    if (const auto server = GetServer()) server->StopAll();
}

std::vector<IIpcConnectionHandler::Connection> IntraIpcConnectionHandler::GetConnections() {
    const auto server = GetServer();
    if (!server) return {};
    std::vector<Connection> connections;
    for (const auto& connector : server->GetConnectors()) connections.push_back(connector);
    return connections;
}

void IntraIpcConnectionHandler::RemoveConnection(const Connection& connection) {
    if (const auto server = GetServer()) server->Remove(connection);
}

std::shared_ptr<flprocessconnector::IntraProcessConnectorServer> IntraIpcConnectionHandler::GetServer() {
    flplatform::MutexLock lock(m_mutex);
    return m_server;
}

}  // namespace flnetwork
