#pragma once

#include <cstdint>

#include "Core/InterProcess/Network/IIpcConnectionHandler.h"

namespace flnetwork {

// The connection handler of the service's stream channel, which listens on a port.
class ITcpIpcConnectionHandler : public IIpcConnectionHandler {
public:
    // The port listened on; 0 while not started (or after a failed start).
    virtual uint16_t GetPort() = 0;
};

}  // namespace flnetwork
