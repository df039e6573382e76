#pragma once

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/BCommandClass.h"
#include "Core/Helper/SharedHelpers/MagicCorvaneIDs.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Management/AuditLog/ProviderCommunication/ClientSessionStoreAuditEventCommand.h"
#include "Core/Management/AuditLog/ProviderCommunication/ProviderRequest.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"

namespace flauditlog::ProviderCommunication::AuditLogProvider {

// The request that stores one session audit event at the audit-log provider: the account token's MAC and
// bytes, then the record's GUIDs and event data. The event time is not sent.
class ClientSessionStoreAuditEventRequest final
    : public flprovidercommunication::ProviderRequest<
          flcommanddefs::AuditLogCommands::ClientSessionStoreAuditEventCommand,
          flhelper::MagicCorvaneIDs::AuditLogProvider, flhelper::Commands::BCommandClass_AuditLogProvider> {
public:
    ClientSessionStoreAuditEventRequest(flstd::ByteArrayWrapper tokenMac, flstd::ByteArrayWrapper tokenBytes,
                                        SessionAuditLogData record);

    void FillCommand(flhelper::BCommand& command) const override;

private:
    const flstd::ByteArrayWrapper m_tokenMac;
    const flstd::ByteArrayWrapper m_tokenBytes;
    const SessionAuditLogData m_record;
};

}  // namespace flauditlog::ProviderCommunication::AuditLogProvider
