#include "Core/InterProcess/Base/DefaultIpcCommandHandler.h"

#include "Core/InterProcess/Base/IpcCommandTypeFilter.h"

namespace flinterprocessbase {

DefaultIpcCommandHandler::DefaultIpcCommandHandler() = default;

DefaultIpcCommandHandler::~DefaultIpcCommandHandler() = default;

void DefaultIpcCommandHandler::GetCommandMap(CommandMap& commandMap) {
    commandMap[1].insert(flshared::IpcCommandTypeFilter{16, 25, 42, 57, 73});
    commandMap[2].insert(flshared::IpcCommandTypeFilter{28});
}

bool DefaultIpcCommandHandler::HandleIpcCommand(std::shared_ptr<flhelper::BCommand> /*command*/) {
    return true;
}

std::shared_ptr<DefaultIpcCommandHandler> CreateDefaultIpcCommandHandler(
    const std::shared_ptr<IInterProcessBase>& ipc) {
    auto handler = std::make_shared<DefaultIpcCommandHandler>();
    handler->Register(handler, ipc);
    return handler;
}

}  // namespace flinterprocessbase
