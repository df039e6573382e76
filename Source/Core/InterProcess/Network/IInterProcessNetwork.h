#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Participant/CorvaneID.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flprocessconnector {
class ProcessConnector;
}

namespace flinterprocessbase {

class INetworkIPCCommandHandler;

// The service-side end of the inter-process channel as its command handlers see it: registration per
// command class, sending to process types by OS session, and the bookkeeping of the connected processes.
class IInterProcessNetwork {
public:
    using Connection = std::shared_ptr<flprocessconnector::ProcessConnector>;
    using ConnectionList = std::vector<Connection>;
    using HandlerEntry = NetworkPrioritizedHandler;

    // The OS session of a process that has not introduced itself; as an argument: all sessions.
    static constexpr uint32_t InvalidSession = 0xFFFFFFFF;
    // Every known process type but the service's own.
    static constexpr uint32_t AllOtherProcesses = 0x7fcffe;

    IInterProcessNetwork() = default;
    IInterProcessNetwork(const IInterProcessNetwork&) = delete;
    IInterProcessNetwork& operator=(const IInterProcessNetwork&) = delete;
    virtual ~IInterProcessNetwork();

    // Registration happens before Start; the dispatchers are not locked.
    virtual void RegisterCommandHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                        const HandlerEntry& handler) = 0;
    virtual void SetDefaultHandler(uint8_t commandClass, const HandlerEntry& handler) = 0;

    // Sends to the processes of the types in `mask` in `osSession` (InvalidSession: every session). Without
    // `direct`, what cannot be delivered yet waits in the session's pending queue; false then.
    virtual bool SendCommand(flhelper::BCommand& command, uint32_t mask, uint32_t osSession, bool direct) = 0;
    // Thins the session's pending queue: entries tagged `tag` (parameter 252) keep only running targets.
    virtual void RemoveQueuedCommands(uint32_t osSession, int32_t tag) = 0;
    // Asks the processes of that session and type (processId 0: any) to terminate; a process that is not
    // connected is remembered for 60 seconds. Flag 1 marks the request and adds parameter 2 = true.
    virtual void TerminateProcessInSession(uint32_t osSession, uint32_t processType, int32_t processId,
                                           int32_t flag) = 0;
    virtual void SendSettingToProcesses(const std::wstring& name, const flsettings::SettingValue& value,
                                        uint32_t osSession, uint32_t typeMask) = 0;
    virtual void SetSessionValueForProcesses(uint32_t osSession, const flhelper::CorvaneID& value,
                                             uint32_t typeMask) = 0;
    // 1 | the types of the established connections of the session (InvalidSession: of all sessions).
    virtual uint32_t GetRunningProcessMask(uint32_t osSession) = 0;
    virtual ConnectionList GetAllConnections() = 0;
    // Authenticated and not stopped.
    virtual ConnectionList GetEstablishedConnections() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void TerminateAllProcesses() = 0;
    virtual void TerminateProcessesInSession(uint32_t osSession, uint32_t spareMask) = 0;
    virtual void SetTerminateRequested(uint32_t osSession, uint32_t processType, bool flag) = 0;
};

}  // namespace flinterprocessbase
