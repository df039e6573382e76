#pragma once

#include <cstdint>
#include <memory>

#include "Core/InterProcess/Base/IIpcCommandHandler.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"

namespace flinterprocessbase {

// One registration of a handler with a dispatcher: its priority (lower values are offered a command first)
// and the handler, held weakly so that the registration never keeps it alive.
//
// Entries order by priority, then by the handler's shared ownership block. That is a strict weak order
// also across registrations of one handler at different priorities (they are distinct entries); the
// dispatcher itself refuses a second registration of a handler for a type, whatever its priority. The
// ownership block stays the same after the handler is gone, so an entry keeps its place in a set until
// it is removed.
template <class Handler>
struct BasicPrioritizedHandler {
    int32_t priority = 0;
    std::weak_ptr<Handler> handler;

    // Whether both entries refer to the same handler object (whatever their priorities).
    bool IsSameHandler(const BasicPrioritizedHandler& other) const {
        return !handler.owner_before(other.handler) && !other.handler.owner_before(handler);
    }

    friend bool operator<(const BasicPrioritizedHandler& left, const BasicPrioritizedHandler& right) {
        if (left.priority != right.priority) return left.priority < right.priority;
        return left.handler.owner_before(right.handler);
    }
};

// An entry of a dispatcher of this process's inter-process object.
using PrioritizedHandler = BasicPrioritizedHandler<IIpcCommandHandler>;
// An entry of a dispatcher of the network side's hub, whose handlers also receive the sending connector.
using NetworkPrioritizedHandler = BasicPrioritizedHandler<INetworkIPCCommandHandler>;

}  // namespace flinterprocessbase
