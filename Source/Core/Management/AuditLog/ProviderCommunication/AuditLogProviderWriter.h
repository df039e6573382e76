#pragma once

#include <memory>

#include "Core/Helper/Std/nn.h"
#include "Core/Management/AuditLog/IAuditLogWriter.h"

namespace flclientbase {
class IDispatcher;
}
namespace flsecurenetwork {
class ISecureNetwork;
}
namespace flauditlog {
class IAuditLogAuthentication;
}

namespace flauditlog::internal {

// The application side's audit-log writer: stores each record at the audit-log provider under the signed-in
// account's token, through the secure network. Without an identity or a token nothing is sent and the
// record is answered false at once; otherwise done runs once, on the main thread, when the provider's
// acknowledgement (or the failure) is in.
class AuditLogProviderWriter final : public IAuditLogWriter,
                                     public std::enable_shared_from_this<AuditLogProviderWriter> {
    struct Token {};

public:
    // Delivers results through the main-thread dispatcher. Throws std::logic_error ("nn_checked nullable is
    // null") without a main-thread dispatcher or a secure network.
    static std::shared_ptr<AuditLogProviderWriter> Create(
        std::shared_ptr<IAuditLogAuthentication> authentication,
        std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork);

    AuditLogProviderWriter(Token, std::shared_ptr<IAuditLogAuthentication> authentication,
                           flstd::nn<std::shared_ptr<flclientbase::IDispatcher>> dispatcher,
                           flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>> secureNetwork);
    ~AuditLogProviderWriter() override;

    void StoreSessionAuditEvent(const SessionAuditLogData& record, const AuditLogDoneCallback& done) override;

private:
    const std::shared_ptr<IAuditLogAuthentication> m_authentication;
    const flstd::nn<std::shared_ptr<flclientbase::IDispatcher>> m_dispatcher;
    const flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>> m_secureNetwork;
};

}  // namespace flauditlog::internal
