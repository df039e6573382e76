#pragma once

#include "Core/Helper/Command/BCommand.h"

namespace flnetwork {

// The inter-process connection to one other process of the product, as the machine settings use it to hand
// their settings over.
class IMachineSettingsConnection {
public:
    virtual ~IMachineSettingsConnection();

    // The peer process has authenticated itself on this connection.
    virtual bool IsAuthenticated() const = 0;
    // Queues the command to the peer.
    virtual void Send(flhelper::BCommand& command) = 0;
};

}  // namespace flnetwork
