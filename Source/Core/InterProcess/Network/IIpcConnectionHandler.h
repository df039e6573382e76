#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"

namespace flnetwork {

// One kind of connection the service-side hub accepts (TCP, intra-process). The hub gives every handler
// the same event function at Start.
class IIpcConnectionHandler {
public:
    using Connection = std::shared_ptr<flprocessconnector::ProcessConnector>;
    using EventFunction = flprocessconnector::ProcessConnector::EventFunction;

    IIpcConnectionHandler() = default;
    IIpcConnectionHandler(const IIpcConnectionHandler&) = delete;
    IIpcConnectionHandler& operator=(const IIpcConnectionHandler&) = delete;
    virtual ~IIpcConnectionHandler();

    virtual void Start(const EventFunction& eventFunction) = 0;
    virtual void Stop() = 0;
    // The current connections, in the order they were made; empty before Start.
    virtual std::vector<Connection> GetConnections() = 0;
    virtual void RemoveConnection(const Connection& connection) = 0;
};

}  // namespace flnetwork
