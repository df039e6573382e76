#include "Core/Management/AuditLog/Activation/AuditLogAuthenticationDeprecated.h"

#include <utility>

#include "Core/Backend/Account/IAccount.h"
#include "Core/Backend/Account/IAccountSession.h"
#include "Core/Backend/Vocabulary/ProviderVocabulary.h"
#include "Core/Helper/Crypto/Hash/OnlineAuthToken.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/Management/AuditLog/Activation/AuthenticatedIdentity.h"

namespace flapplication {

const char* const AuditLogAuthenticationDeprecated::StoreAuditEventScope =
    AuditLogProvider_ClientSessionStoreAuditEvent;

std::shared_ptr<AuditLogAuthenticationDeprecated> AuditLogAuthenticationDeprecated::Create(
    std::shared_ptr<flclientbase::IDispatcher> dispatcher) {
    if (!dispatcher) return nullptr;
    return std::make_shared<AuditLogAuthenticationDeprecated>(Token{}, std::move(dispatcher));
}

AuditLogAuthenticationDeprecated::AuditLogAuthenticationDeprecated(
    Token, std::shared_ptr<flclientbase::IDispatcher> dispatcher)
    : m_dispatcher(std::move(dispatcher)) {}

AuditLogAuthenticationDeprecated::~AuditLogAuthenticationDeprecated() = default;

std::shared_ptr<const flauditlog::IAuditLogAuthentication::IIdentity>
AuditLogAuthenticationDeprecated::GetIdentity() const {
    std::lock_guard lock(m_mutex);
    return m_identity;
}

void AuditLogAuthenticationDeprecated::RegisterAtAccount(std::weak_ptr<flaccount::IAccount> account) {
    const auto locked = account.lock();
    if (!locked) return;
    std::weak_ptr<AuditLogAuthenticationDeprecated> weakSelf = weak_from_this();
    m_loginStateConnection = locked->ConnectLoginStateChanged(
        [weakSelf, account](flaccount::LoginState state, const flshared::ErrorCode&) {
            if (const auto self = weakSelf.lock()) self->OnLoginStateChanged(account, state);
        });
    OnLoginStateChanged(account, locked->GetLoginState());
}

void AuditLogAuthenticationDeprecated::OnLoginStateChanged(const std::weak_ptr<flaccount::IAccount>& account,
                                                           flaccount::LoginState state) {
    std::weak_ptr<AuditLogAuthenticationDeprecated> weakSelf = weak_from_this();
    m_dispatcher->Dispatch([weakSelf, account, state]() {
        const auto self = weakSelf.lock();
        if (!self) return;
        if (state == flaccount::LoginState::LoggedIn) {
            self->CreateAuthToken(account);
        } else {
            self->SetIdentity(nullptr);
        }
    });
}

void AuditLogAuthenticationDeprecated::CreateAuthToken(const std::weak_ptr<flaccount::IAccount>& account) {
    const auto locked = account.lock();
    if (!locked) {
        SetIdentity(nullptr);
        return;
    }
    const auto session = locked->GetAccountSession();
    if (!session) {
        FL_LOG(LogLevelError,
               L"AuditLogAuthentication::CreateAuthToken: Account present but no AccountSession.");
        SetIdentity(nullptr);
        return;
    }
    AuthenticatedIdentity::TokenMap tokens;
    tokens.emplace(StoreAuditEventScope, session->GetToken(StoreAuditEventScope, 0, 0));
    for (const auto& [scope, token] : tokens) {
        if (!flencrypt::SignedTokenIsValid(token)) {
            FL_LOG(LogLevelError, L"AuditLogAuthentication::CreateAuthToken: Invalid auth token!");
            SetIdentity(nullptr);
            return;
        }
    }
    SetIdentity(std::make_shared<AuthenticatedIdentity>(std::move(tokens)));
}

void AuditLogAuthenticationDeprecated::SetIdentity(std::shared_ptr<const IIdentity> identity) {
    std::lock_guard lock(m_mutex);
    m_identity = std::move(identity);
}

}  // namespace flapplication
