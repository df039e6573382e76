#pragma once

#include <cstdint>

namespace flcommanddefs::AuditLogCommands {

// The audit-log provider's command that stores one session audit event, and its acknowledgement.
struct ClientSessionStoreAuditEventCommand {
    static constexpr uint8_t RequestType = 10;
    static constexpr uint8_t ResponseType = 11;

    // Request parameters.
    static constexpr uint8_t ParamMac = 1;
    static constexpr uint8_t ParamTokenBytes = 2;
    static constexpr uint8_t ParamSessionGuid = 3;
    static constexpr uint8_t ParamEventType = 4;
    static constexpr uint8_t ParamEventId = 5;
    static constexpr uint8_t ParamEventData = 6;

    // Acknowledgement parameter: the provider's error code (u32), absent or 0 on success.
    static constexpr uint8_t ParamResponseError = 1;
};

}  // namespace flcommanddefs::AuditLogCommands
