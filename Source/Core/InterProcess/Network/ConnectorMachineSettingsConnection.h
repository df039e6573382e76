#pragma once

#include <memory>

#include "Core/Settings/MachineSettings/IMachineSettingsConnection.h"

namespace flprocessconnector {
class IProcessConnector;
}

namespace flnetwork {

// One inter-process connection as the machine settings see it when they hand their settings over:
// authenticated once the connector's IPC authentication reached 2; sending is the connector's SendCommand.
class ConnectorMachineSettingsConnection : public IMachineSettingsConnection {
public:
    explicit ConnectorMachineSettingsConnection(
        std::shared_ptr<flprocessconnector::IProcessConnector> connector);

    bool IsAuthenticated() const override;
    void Send(flhelper::BCommand& command) override;

private:
    std::shared_ptr<flprocessconnector::IProcessConnector> m_connector;
};

}  // namespace flnetwork
