#pragma once

#include <cstdint>
#include <memory>

#include "Core/InterProcess/Base/IIpcCommandHandler.h"

namespace flinterprocessbase {

// One registration of a handler with a dispatcher: its priority (lower values are offered a command
// first) and the handler, held weakly so that the registration never keeps it alive.
struct PrioritizedHandler {
    int32_t priority = 0;
    std::weak_ptr<IIpcCommandHandler> handler;
};

}  // namespace flinterprocessbase
