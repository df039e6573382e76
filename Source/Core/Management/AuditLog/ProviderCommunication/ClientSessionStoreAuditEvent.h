#pragma once

#include <memory>

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourMandatoryOneShot.h"
#include "Core/Management/ClientBase/Callbacks/CallbackWrapper.h"

namespace flsecurenetwork {
class ISecureNetwork;
}

namespace flauditlog {
class SessionAuditLogData;
}

namespace flauditlog::ProviderCommunication::AuditLogProvider {

// Stores one session audit event at the audit-log provider and reports the outcome through a result
// wrapper, exactly once.
class ClientSessionStoreAuditEvent {
public:
    enum class ResultCode {
        // The provider acknowledged the record without error.
        Success = 0,
        // Transport error, provider error or malformed acknowledgement.
        Failed = 1,
        // The record was not sent because it is incomplete.
        InvalidData = 2,
    };

    using ResultWrapper =
        flclientbase::CallbackWrapper<flclientbase::CallbackWrapperBehaviour::MandatoryOneShot, ResultCode>;

    ClientSessionStoreAuditEvent() = delete;

    // Refuses a record whose GUIDs are zero or whose event data is empty (InvalidData); otherwise sends the
    // request with the token's MAC (`tokenMac`) and bytes (`tokenBytes`) and reports the provider's answer.
    static void Execute(const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
                        const std::shared_ptr<ResultWrapper>& resultWrapper,
                        const flstd::ByteArrayWrapper& tokenMac, const flstd::ByteArrayWrapper& tokenBytes,
                        const SessionAuditLogData& record);
};

}  // namespace flauditlog::ProviderCommunication::AuditLogProvider
