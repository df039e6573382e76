#pragma once

#include <memory>

#include "Core/InterProcess/Network/IIpcConnectionHandler.h"

namespace flprocessconnector {
class IntraProcessConnectorServer;
}

namespace flnetwork {

// The connection handler for connections made inside the service's own process.
class IIntraIpcConnectionHandler : public IIpcConnectionHandler {
public:
    // The connector server through which an in-process IPC object joins; empty before Start.
    virtual std::shared_ptr<flprocessconnector::IntraProcessConnectorServer> GetServer() = 0;
};

}  // namespace flnetwork
