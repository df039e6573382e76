#include "Core/Management/AuditLog/ProviderCommunication/ClientSessionStoreAuditEvent.h"

#include <boost/format.hpp>
#include <boost/system/error_code.hpp>
#include <boost/uuid/uuid.hpp>
#include <string>

#include "Core/Backend/Errors/CheckUnexpectedSystemError.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Management/AuditLog/ProviderCommunication/ClientSessionStoreAuditEventRequest.h"
#include "Core/Management/AuditLog/ProviderCommunication/ProviderRequestSend.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"

namespace flauditlog::ProviderCommunication::AuditLogProvider {

namespace {

constexpr wchar_t kExecuteContext[] = L"ClientSessionStoreAuditEvent::Execute";

bool IsComplete(const SessionAuditLogData& record) {
    return !record.GetSessionGuid().is_nil() && !record.GetEventType().is_nil() &&
           !record.GetEventId().is_nil() && !record.GetEventData().IsEmpty();
}

}  // namespace

void ClientSessionStoreAuditEvent::Execute(
    const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
    const std::shared_ptr<ResultWrapper>& resultWrapper, const flstd::ByteArrayWrapper& tokenMac,
    const flstd::ByteArrayWrapper& tokenBytes, const SessionAuditLogData& record) {
    const std::wstring context = kExecuteContext;
    if (!IsComplete(record)) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1%: invalid auditlog data") % context);
        (*resultWrapper)(ResultCode::InvalidData);
        return;
    }

    const std::wstring handlerContext = context + L"[clientSessionStoreAuditEventCb]";
    flprovidercommunication::AcknowledgementHandler handler = [handlerContext, resultWrapper](
                                                                  const boost::system::error_code& error,
                                                                  const flhelper::BCommand& response) {
        if (!flbackend::CheckUnexpectedSystemError(error, handlerContext)) {
            (*resultWrapper)(ResultCode::Failed);
            return;
        }
        const auto providerError = response.GetParamUInt32Optional(
            ClientSessionStoreAuditEventRequest::Definition::ParamResponseError);
        if (providerError && *providerError != 0) {
            FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1%: Response-Command has error %2%") %
                                             handlerContext % *providerError);
            (*resultWrapper)(ResultCode::Failed);
            return;
        }
        FL_LOG_FORMAT(LogLevelVerbose, boost::wformat(L"%1%: Success") % handlerContext);
        (*resultWrapper)(ResultCode::Success);
    };

    FL_LOG_FORMAT(LogLevelVerbose,
                  boost::wformat(L"%1%: Sending ClientSessionStoreAuditEventRequest") % context);
    auto request = std::make_shared<const ClientSessionStoreAuditEventRequest>(tokenMac, tokenBytes, record);
    flprovidercommunication::SendToProvider(std::move(request), *resultWrapper, std::move(handler), context,
                                            secureNetwork);
}

}  // namespace flauditlog::ProviderCommunication::AuditLogProvider
