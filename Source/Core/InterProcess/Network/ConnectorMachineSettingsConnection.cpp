#include "Core/InterProcess/Network/ConnectorMachineSettingsConnection.h"

#include "Core/InterProcess/ProcessConnector/IProcessConnector.h"

namespace flnetwork {

namespace {
constexpr int Authenticated = 2;
}

ConnectorMachineSettingsConnection::ConnectorMachineSettingsConnection(
    std::shared_ptr<flprocessconnector::IProcessConnector> connector)
    : m_connector(std::move(connector)) {}

bool ConnectorMachineSettingsConnection::IsAuthenticated() const {
    return m_connector && m_connector->GetIPCAuthStatus() == Authenticated;
}

void ConnectorMachineSettingsConnection::Send(flhelper::BCommand& command) {
    if (m_connector) m_connector->SendCommand(command);
}

}  // namespace flnetwork
