#pragma once

#include <cstdint>
#include <memory>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/InterProcess/Base/IIpcCommandHandler.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"
#include "Core/Management/AuditLog/AuditLogCallbacks.h"
#include "Core/Management/AuditLog/IAuditLogSource.h"

namespace flprocessconnector {
class IProcessConnector;
}
namespace flinterprocessbase {
class IInterProcessBase;
}

namespace flauditlog {

class IAuditLogNetworkHub;
class SessionAuditLogData;

// The source of audit records that other processes of the product send over IPC (class 1, type 125). Each
// record goes to the connected handlers together with a callback whose result is answered (type 126):
// through the sending connector on the network side, to a fixed process type through the IPC object on the
// application side. Records are taken only from the processes that may send them: on the application side
// from the answered process type (the sender's type in parameter 243), on the network side only with the
// connector of the (authenticated) sending process. Anything else is dropped with a log line and never
// answered.
class AuditLogIPCSource final : public flinterprocessbase::IIpcCommandHandler,
                                public flinterprocessbase::INetworkIPCCommandHandler,
                                public IAuditLogSource,
                                public std::enable_shared_from_this<AuditLogIPCSource> {
    struct Token {};

public:
    static constexpr uint8_t CommandClass = 1;
    static constexpr uint8_t StoreSessionAuditLogType = 125;
    static constexpr uint8_t StoreSessionAuditLogAnswerType = 126;
    static constexpr int32_t HandlerOrder = 4;

    // Record command parameters.
    static constexpr uint8_t ParamSessionGuid = 1;
    static constexpr uint8_t ParamEventType = 2;
    static constexpr uint8_t ParamEventId = 3;
    static constexpr uint8_t ParamEventData = 4;
    static constexpr uint8_t ParamEventTime = 5;
    // The sender's process type, added by the sending IPC object.
    static constexpr uint8_t ParamSenderProcessType = 243;
    // Answer parameter: 1 stored, 0 not stored.
    static constexpr uint8_t ParamResult = 1;

    // The network side's source, registered with the hub (class 1, type 125, order 4); none without a hub.
    static std::shared_ptr<IAuditLogSource> Create(const std::shared_ptr<IAuditLogNetworkHub>& hub);
    // The application side's source, answering to `processType` through the IPC object and registered with
    // it (class 1, type 125, order 4); none without an IPC object.
    static std::shared_ptr<IAuditLogSource> CreateForProcess(
        const std::shared_ptr<flinterprocessbase::IInterProcessBase>& ipc, uint32_t processType);

    AuditLogIPCSource(Token, std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc,
                      uint32_t processType);
    ~AuditLogIPCSource() override;

    // As HandleIpcCommand(command, no connector).
    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override;
    [[nodiscard]] flstd::SignalConnection ConnectAuditLog(AuditLogRecordHandler handler) override;
    // True when the command was taken: no command at all, or type 125 (handled or refused); false for any
    // other type.
    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector> connector) override;

private:
    void HandleStoreSessionAuditLog(const std::shared_ptr<flhelper::BCommand>& command,
                                    const std::shared_ptr<flprocessconnector::IProcessConnector>& connector);
    bool IsAcceptedSender(const flhelper::BCommand& command,
                          const std::shared_ptr<flprocessconnector::IProcessConnector>& connector) const;
    void SendAnswer(const flhelper::BCommand& request,
                    const std::shared_ptr<flprocessconnector::IProcessConnector>& connector,
                    bool stored) const;

    const std::shared_ptr<flinterprocessbase::IInterProcessBase> m_ipc;
    const uint32_t m_processType;
    flstd::DirectSignal<void(const SessionAuditLogData&, const AuditLogDoneCallback&)> m_recordSignal;
};

}  // namespace flauditlog
