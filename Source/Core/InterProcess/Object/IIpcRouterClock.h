#pragma once

#include "Core/Helper/Command/BCommand.h"
#include "Core/Management/ClientBase/IFLBaseClock.h"

namespace flinterprocessbase {

// The router's clock as a process that reaches the servers only through the service sees it: it subscribes
// at the service over IPC and is handed the router-time commands that arrive.
class IIpcRouterClock : public flclientbase::IFLBaseClock {
public:
    // Sends the subscription to the service (again after every re-initialisation of the channel).
    virtual void RequestSubscription() = 0;
    // A received router-time command (class 1, type 107).
    virtual void ReceviedRouterTime(const flhelper::BCommand& command) = 0;
};

}  // namespace flinterprocessbase
