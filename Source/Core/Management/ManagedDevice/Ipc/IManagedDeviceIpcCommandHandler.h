#pragma once

#include <memory>

#include "Core/Helper/Command/BCommand.h"

namespace MDv2::Dependencies {

// Whoever receives the managed-device commands that the service sends unasked.
class IManagedDeviceIpcCommandHandler {
public:
    IManagedDeviceIpcCommandHandler() = default;
    IManagedDeviceIpcCommandHandler(const IManagedDeviceIpcCommandHandler&) = delete;
    IManagedDeviceIpcCommandHandler& operator=(const IManagedDeviceIpcCommandHandler&) = delete;
    virtual ~IManagedDeviceIpcCommandHandler();

    // True when the command was handled.
    virtual bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) = 0;
};

}  // namespace MDv2::Dependencies
