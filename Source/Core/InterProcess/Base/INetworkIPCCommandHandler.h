#pragma once

#include <memory>

#include "Core/Helper/Command/BCommand.h"

namespace flprocessconnector {
class IProcessConnector;
}

namespace flinterprocessbase {

// A handler of commands that reach the network side's hub; it also receives the connector of the process
// that sent the command, through which an answer goes back. The hub keeps handlers weakly.
class INetworkIPCCommandHandler {
public:
    INetworkIPCCommandHandler() = default;
    INetworkIPCCommandHandler(const INetworkIPCCommandHandler&) = delete;
    INetworkIPCCommandHandler& operator=(const INetworkIPCCommandHandler&) = delete;
    virtual ~INetworkIPCCommandHandler();

    // True when the handler took the command.
    virtual bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                                  std::shared_ptr<flprocessconnector::IProcessConnector> connector) = 0;
};

}  // namespace flinterprocessbase
