#include "Core/InterProcess/Base/IpcCommandHandlerBase.h"

#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"

namespace flinterprocessbase {

IpcCommandHandlerBase::~IpcCommandHandlerBase() = default;

void IpcCommandHandlerBase::Register(const std::weak_ptr<IIpcCommandHandler>& self,
                                     const std::shared_ptr<IInterProcessBase>& ipc) {
    RegisterForCommands(self, ipc);
}

void IpcCommandHandlerBase::RegisterForCommands(const std::weak_ptr<IIpcCommandHandler>& self,
                                                const std::shared_ptr<IInterProcessBase>& ipc) {
    if (!ipc || self.expired()) {
        FL_LOG(LogLevelError, L"IpcCommandHandlerBase::RegisterForCommands: IPC was not initalized");
        return;
    }
    CommandMap commandMap;
    GetCommandMap(commandMap);
    for (const auto& [commandClass, priorities] : commandMap) {
        for (const auto& [priority, commandTypes] : priorities) {
            PrioritizedHandler entry;
            entry.priority = priority;
            entry.handler = self;
            ipc->RegisterHandler(commandClass, commandTypes, entry);
        }
    }
}

}  // namespace flinterprocessbase
