#include "Core/Management/AuditLog/ProviderCommunication/AuditLogProviderWriter.h"

#include <optional>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/MainThreadDispatcher.h"
#include "Core/Management/AuditLog/Activation/AuditLogAuthenticationDeprecated.h"
#include "Core/Management/AuditLog/Activation/IAuditLogAuthentication.h"
#include "Core/Management/AuditLog/ProviderCommunication/ClientSessionStoreAuditEvent.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"

namespace flauditlog::internal {

namespace {

using ProviderCommunication::AuditLogProvider::ClientSessionStoreAuditEvent;

constexpr wchar_t kStoreContext[] = L"AuditLogProviderWriter::StoreSessionAuditEvent";

}  // namespace

std::shared_ptr<AuditLogProviderWriter> AuditLogProviderWriter::Create(
    std::shared_ptr<IAuditLogAuthentication> authentication,
    std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork) {
    std::shared_ptr<flclientbase::IDispatcher> dispatcher = flshared::MainThreadDispatcher::GetInstance();
    return std::make_shared<AuditLogProviderWriter>(Token{}, std::move(authentication),
                                                    flstd::nn_checked(std::move(dispatcher)),
                                                    flstd::nn_checked(std::move(secureNetwork)));
}

AuditLogProviderWriter::AuditLogProviderWriter(
    Token, std::shared_ptr<IAuditLogAuthentication> authentication,
    flstd::nn<std::shared_ptr<flclientbase::IDispatcher>> dispatcher,
    flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>> secureNetwork)
    : m_authentication(std::move(authentication)),
      m_dispatcher(std::move(dispatcher)),
      m_secureNetwork(std::move(secureNetwork)) {}

AuditLogProviderWriter::~AuditLogProviderWriter() = default;

void AuditLogProviderWriter::StoreSessionAuditEvent(const SessionAuditLogData& record,
                                                    const AuditLogDoneCallback& done) {
    const auto identity = m_authentication ? m_authentication->GetIdentity() : nullptr;
    if (!identity) {
        FL_LOG(LogLevelError,
               L"AuditLogProviderWriter::StoreSessionAuditEvent: Failed to send event due to missing "
               L"authentication.");
        if (done) done(false);
        return;
    }
    const std::optional<flaccount::SignedToken> token =
        identity->GetToken(flapplication::AuditLogAuthenticationDeprecated::StoreAuditEventScope);
    if (!token) {
        FL_LOG(LogLevelError,
               L"AuditLogProviderWriter::StoreSessionAuditEvent: Failed to send event due to missing auth "
               L"token.");
        if (done) done(false);
        return;
    }

    auto resultWrapper = flstd::nn_checked(ClientSessionStoreAuditEvent::ResultWrapper::Factory(
        m_dispatcher.as_nullable(), weak_from_this(),
        [done](ClientSessionStoreAuditEvent::ResultCode result) {
            if (result != ClientSessionStoreAuditEvent::ResultCode::Success) {
                FL_LOG(LogLevelError,
                       L"AuditLogProviderWriter::StoreSessionAuditEvent: failed to store event");
            }
            if (done) done(result == ClientSessionStoreAuditEvent::ResultCode::Success);
        },
        kStoreContext));

    const flstd::ByteArrayWrapper tokenMac = token->GetMac();
    const flstd::ByteArrayWrapper tokenBytes = token->GetTokenBytes();
    ClientSessionStoreAuditEvent::Execute(m_secureNetwork.as_nullable(), resultWrapper.as_nullable(),
                                          tokenMac, tokenBytes, record);
}

}  // namespace flauditlog::internal
