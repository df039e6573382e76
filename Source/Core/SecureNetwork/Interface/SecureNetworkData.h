#pragma once

#include <cstdint>
#include <memory>

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {
class CRCmdAck;
}

namespace flsecurenetwork {

// A command received through the secure channel as the callbacks registered for it get it. Copied member by
// member: every copy shares the one acknowledgement, which reports "not handled" once the last copy is gone
// unless a callback set a result.
class SecureNetworkData {
public:
    // Ids and serial number 0, an empty command, no acknowledgement.
    SecureNetworkData() = default;
    SecureNetworkData(uint32_t senderId, uint32_t targetId, flhelper::BCommand command);

    // The sending party's client id.
    uint32_t senderId = 0;
    // The local client id the packet was addressed to.
    uint32_t targetId = 0;
    // The received command (empty when the packet carried none).
    flhelper::BCommand command;
    // The packet's serial number (0 when the transport has none).
    uint32_t serialNumber = 0;
    // Completes the packet towards its sender (may be empty).
    std::shared_ptr<flhelper::CRCmdAck> acknowledgement;
};

}  // namespace flsecurenetwork
