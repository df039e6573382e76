#pragma once

#include <cstdint>
#include <memory>

namespace flprocessconnector {

class ProcessConnector;

// The identity of the process at the other end of a connector, with the connector itself.
struct ConnectedProcessInfo {
    int32_t processId = 0;
    uint32_t processType = 0;
    // The operating-system session of the peer; -1 while unknown.
    int32_t sessionId = -1;
    uint32_t sessionValue = 0;
    std::shared_ptr<ProcessConnector> connector;
};

}  // namespace flprocessconnector
