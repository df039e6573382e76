#include "Core/Management/ClientBase/Bridging/SignalsConnection.h"

namespace flclientbase {

std::shared_ptr<SignalsConnection> SignalsConnection::signalsConnectionWithConnection(
    const boost::signals2::connection& connection) {
    return std::make_shared<SignalsConnection>(connection);
}

SignalsConnection::SignalsConnection(const boost::signals2::connection& connection)
    : m_connection(connection) {}

SignalsConnection::~SignalsConnection() { disconnectConnection(); }

void SignalsConnection::disconnectConnection() { m_connection.disconnect(); }

}  // namespace flclientbase
