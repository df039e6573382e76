#pragma once

#include "Core/Helper/Command/BCommand.h"

namespace flprocessconnector {

// One end of a command channel between two processes of the product, as far as a handler that answers a
// command needs it.
class IProcessConnector {
public:
    IProcessConnector() = default;
    IProcessConnector(const IProcessConnector&) = delete;
    IProcessConnector& operator=(const IProcessConnector&) = delete;
    virtual ~IProcessConnector();

    // Sends the command to the process at the other end; false when it could not be handed to the channel.
    virtual bool SendCommand(const flhelper::BCommand& command) = 0;
};

}  // namespace flprocessconnector
