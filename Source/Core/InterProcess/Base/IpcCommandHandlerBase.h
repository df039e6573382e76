#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "Core/InterProcess/Base/IIpcCommandHandler.h"

namespace flinterprocessbase {

class IInterProcessBase;

// Base of the handlers of this process's inter-process object: a handler names the command classes,
// priorities and types it wants in its command map, and registers for all of them with one call.
// A handler is owned by a shared pointer; the dispatchers keep it weakly, so it stays registered until it
// is destroyed.
class IpcCommandHandlerBase : public IIpcCommandHandler {
public:
    // Command class -> priority -> command types.
    using CommandMap = std::map<uint8_t, std::map<int32_t, std::set<uint8_t>>>;

    ~IpcCommandHandlerBase() override;

    // Fills the map with what the handler registers for.
    virtual void GetCommandMap(CommandMap& commandMap) = 0;

    // Registers this handler, known to the dispatchers by `self` (a weak pointer to this very object), for
    // its command map with the inter-process object.
    void Register(const std::weak_ptr<IIpcCommandHandler>& self,
                  const std::shared_ptr<IInterProcessBase>& ipc);

    // Registers the handler for each class and priority of its command map, classes and priorities in
    // ascending order. Without an inter-process object, or when `self` is gone, it logs at 300 and the
    // handler receives nothing.
    void RegisterForCommands(const std::weak_ptr<IIpcCommandHandler>& self,
                             const std::shared_ptr<IInterProcessBase>& ipc);
};

}  // namespace flinterprocessbase
