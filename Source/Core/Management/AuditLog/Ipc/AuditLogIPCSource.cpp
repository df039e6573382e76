#include "Core/Management/AuditLog/Ipc/AuditLogIPCSource.h"

#include <boost/format.hpp>
#include <set>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"
#include "Core/InterProcess/ProcessConnector/IProcessConnector.h"
#include "Core/Management/AuditLog/Ipc/IAuditLogNetworkHub.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"

namespace flauditlog {

std::shared_ptr<IAuditLogSource> AuditLogIPCSource::Create(const std::shared_ptr<IAuditLogNetworkHub>& hub) {
    if (!hub) return nullptr;
    auto source = std::make_shared<AuditLogIPCSource>(Token{}, nullptr, 0);
    IAuditLogNetworkHub::HandlerEntry entry;
    entry.order = HandlerOrder;
    entry.handler = std::static_pointer_cast<flinterprocessbase::INetworkIPCCommandHandler>(source);
    hub->RegisterCommandHandler(CommandClass, {StoreSessionAuditLogType}, entry);
    return source;
}

std::shared_ptr<IAuditLogSource> AuditLogIPCSource::CreateForProcess(
    const std::shared_ptr<flinterprocessbase::IInterProcessBase>& ipc, uint32_t processType) {
    if (!ipc) return nullptr;
    auto source = std::make_shared<AuditLogIPCSource>(Token{}, ipc, processType);
    flinterprocessbase::PrioritizedHandler entry;
    entry.priority = HandlerOrder;
    entry.handler = std::static_pointer_cast<flinterprocessbase::IIpcCommandHandler>(source);
    ipc->RegisterHandler(CommandClass, {StoreSessionAuditLogType}, entry);
    return source;
}

AuditLogIPCSource::AuditLogIPCSource(Token, std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc,
                                     uint32_t processType)
    : m_ipc(std::move(ipc)), m_processType(processType) {}

AuditLogIPCSource::~AuditLogIPCSource() = default;

bool AuditLogIPCSource::HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) {
    return HandleIpcCommand(std::move(command), nullptr);
}

flstd::SignalConnection AuditLogIPCSource::ConnectAuditLog(AuditLogRecordHandler handler) {
    return m_recordSignal.Connect(std::move(handler));
}

bool AuditLogIPCSource::HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                                         std::shared_ptr<flprocessconnector::IProcessConnector> connector) {
    if (!command) return true;
    if (command->GetCommandType() != StoreSessionAuditLogType) return false;
    HandleStoreSessionAuditLog(command, connector);
    return true;
}

bool AuditLogIPCSource::IsAcceptedSender(
    const flhelper::BCommand& command,
    const std::shared_ptr<flprocessconnector::IProcessConnector>& connector) const {
    // The application side answers one process type and takes records only from it; the network side's
    // hub passes the connector of an authenticated process, and a record without one came from elsewhere.
    if (m_ipc) {
        const auto senderType = command.GetParamUInt32Optional(ParamSenderProcessType);
        return senderType && *senderType == m_processType;
    }
    return connector != nullptr;
}

void AuditLogIPCSource::HandleStoreSessionAuditLog(
    const std::shared_ptr<flhelper::BCommand>& command,
    const std::shared_ptr<flprocessconnector::IProcessConnector>& connector) {
    if (!IsAcceptedSender(*command, connector)) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"AuditLogIPCSource::HandleStoreSessionAuditLog: record from process type "
                           L"%1% refused") %
                command->GetParamUInt32Optional(ParamSenderProcessType).value_or(0));
        return;
    }

    const SessionAuditLogData record(SessionAuditLogData::GuidFromBytes(command->GetParam(ParamSessionGuid)),
                                     SessionAuditLogData::GuidFromBytes(command->GetParam(ParamEventType)),
                                     SessionAuditLogData::GuidFromBytes(command->GetParam(ParamEventId)),
                                     command->GetParam(ParamEventData),
                                     command->GetParamString(ParamEventTime).second);

    std::weak_ptr<const AuditLogIPCSource> weakSelf = weak_from_this();
    const AuditLogDoneCallback done = [weakSelf, command, connector](bool stored) {
        const auto self = weakSelf.lock();
        if (!self) return;
        self->SendAnswer(*command, connector, stored);
    };

    // Without a connected handler the record is dropped and never answered.
    if (m_recordSignal.SlotListSize() == 0) return;
    m_recordSignal.Emit(record, done);
}

void AuditLogIPCSource::SendAnswer(const flhelper::BCommand& request,
                                   const std::shared_ptr<flprocessconnector::IProcessConnector>& connector,
                                   bool stored) const {
    flhelper::BCommand answer(StoreSessionAuditLogAnswerType, CommandClass, request);
    answer.AddParamUInt8(ParamResult, stored ? 1 : 0);
    if (connector) {
        connector->SendCommand(answer);
    } else if (m_ipc) {
        m_ipc->SendCommand(answer, m_processType, nullptr, 0, false);
    }
}

}  // namespace flauditlog
