#pragma once

#include <memory>
#include <mutex>

#include "Core/Backend/Account/LoginState.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Management/AuditLog/Activation/IAuditLogAuthenticationViaAccount.h"

namespace flclientbase {
class IDispatcher;
}

namespace flapplication {

// The audit-log authentication of the application side: while the account is signed in it holds an
// identity with the account session's token for storing audit events at the provider; after any other
// login state, or when the token fails its check, it holds none. The token lives only in memory and never
// reaches a log line. Login-state work runs on the dispatcher (the main thread); GetIdentity may be called
// from any thread.
class AuditLogAuthenticationDeprecated final
    : public IAuditLogAuthenticationViaAccount,
      public std::enable_shared_from_this<AuditLogAuthenticationDeprecated> {
    struct Token {};

public:
    // The scope of the token that stores session audit events.
    static const char* const StoreAuditEventScope;

    // None without a dispatcher.
    static std::shared_ptr<AuditLogAuthenticationDeprecated> Create(
        std::shared_ptr<flclientbase::IDispatcher> dispatcher);

    AuditLogAuthenticationDeprecated(Token, std::shared_ptr<flclientbase::IDispatcher> dispatcher);
    ~AuditLogAuthenticationDeprecated() override;

    std::shared_ptr<const IIdentity> GetIdentity() const override;
    void RegisterAtAccount(std::weak_ptr<flaccount::IAccount> account) override;

private:
    void OnLoginStateChanged(const std::weak_ptr<flaccount::IAccount>& account, flaccount::LoginState state);
    void CreateAuthToken(const std::weak_ptr<flaccount::IAccount>& account);
    void SetIdentity(std::shared_ptr<const IIdentity> identity);

    const std::shared_ptr<flclientbase::IDispatcher> m_dispatcher;
    flstd::SignalConnection m_loginStateConnection;
    mutable std::mutex m_mutex;
    std::shared_ptr<const IIdentity> m_identity;
};

}  // namespace flapplication
