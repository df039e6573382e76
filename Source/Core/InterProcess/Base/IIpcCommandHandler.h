#pragma once

#include <memory>

#include "Core/Helper/Command/BCommand.h"

namespace flinterprocessbase {

// A handler of commands that reach this process's inter-process object. A dispatcher keeps handlers
// weakly; their owners keep them alive.
class IIpcCommandHandler {
public:
    IIpcCommandHandler() = default;
    IIpcCommandHandler(const IIpcCommandHandler&) = delete;
    IIpcCommandHandler& operator=(const IIpcCommandHandler&) = delete;
    virtual ~IIpcCommandHandler();

    // True when the handler took the command.
    virtual bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) = 0;
};

}  // namespace flinterprocessbase
