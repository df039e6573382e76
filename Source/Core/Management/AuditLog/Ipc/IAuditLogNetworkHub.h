#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"

namespace flauditlog {

// The network side's inter-process hub as the audit log uses it: registering a handler that receives
// commands together with the connector of the sending process. The network side's hub implements it.
class IAuditLogNetworkHub {
public:
    // An order value (lower values are offered a command first) and the handler, kept weakly.
    struct HandlerEntry {
        int32_t order = 0;
        std::weak_ptr<flinterprocessbase::INetworkIPCCommandHandler> handler;
    };

    IAuditLogNetworkHub() = default;
    IAuditLogNetworkHub(const IAuditLogNetworkHub&) = delete;
    IAuditLogNetworkHub& operator=(const IAuditLogNetworkHub&) = delete;
    virtual ~IAuditLogNetworkHub();

    // Offers received commands of the class and of one of the types to the entry's handler, with the
    // connector of the sending process; only commands of authenticated processes reach it.
    virtual void RegisterCommandHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                        const HandlerEntry& entry) = 0;
};

}  // namespace flauditlog
