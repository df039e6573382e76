#pragma once

#include <memory>

#include "Core/InterProcess/Base/IpcCommandHandlerBase.h"

namespace flinterprocessbase {

class IInterProcessBase;

// Takes the control commands (class 1: 16, 25, 42, 57, 73) and the session command (class 2: 28) that
// this process receives but has nothing to do with, so that they are consumed without a "not handled" line.
class DefaultIpcCommandHandler : public IpcCommandHandlerBase {
public:
    DefaultIpcCommandHandler();
    ~DefaultIpcCommandHandler() override;

    void GetCommandMap(CommandMap& commandMap) override;
    // Does nothing; the command counts as handled.
    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override;
};

// A new default handler, registered with the inter-process object. The caller keeps it alive.
std::shared_ptr<DefaultIpcCommandHandler> CreateDefaultIpcCommandHandler(
    const std::shared_ptr<IInterProcessBase>& ipc);

}  // namespace flinterprocessbase
