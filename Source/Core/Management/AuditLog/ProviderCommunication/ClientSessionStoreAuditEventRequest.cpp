#include "Core/Management/AuditLog/ProviderCommunication/ClientSessionStoreAuditEventRequest.h"

#include <utility>

namespace flauditlog::ProviderCommunication::AuditLogProvider {

ClientSessionStoreAuditEventRequest::ClientSessionStoreAuditEventRequest(flstd::ByteArrayWrapper tokenMac,
                                                                         flstd::ByteArrayWrapper tokenBytes,
                                                                         SessionAuditLogData record)
    : m_tokenMac(std::move(tokenMac)), m_tokenBytes(std::move(tokenBytes)), m_record(std::move(record)) {
    m_tracking.Init();
}

void ClientSessionStoreAuditEventRequest::FillCommand(flhelper::BCommand& command) const {
    command.AddParamByteArray(Definition::ParamMac, m_tokenMac);
    command.AddParamByteArray(Definition::ParamTokenBytes, m_tokenBytes);
    command.AddParamUuid(Definition::ParamSessionGuid, m_record.GetSessionGuid());
    command.AddParamUuid(Definition::ParamEventType, m_record.GetEventType());
    command.AddParamUuid(Definition::ParamEventId, m_record.GetEventId());
    command.AddParamByteArray(Definition::ParamEventData, m_record.GetEventData());
}

}  // namespace flauditlog::ProviderCommunication::AuditLogProvider
