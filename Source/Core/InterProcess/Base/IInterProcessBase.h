#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Signals/Signal.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"

namespace flprocessconnector {
class ProcessConnector;
}
namespace flconfiguration {
class IConfigurationHub;
}
namespace flclientbase {
class IFLBaseClock;
}
namespace flsecurenetwork {
class ISecureNetwork;
}

namespace flinterprocessbase {

struct IpcSettings;

// What the initialisation exchange told about one process of the product.
struct ProcessInformation {
    int32_t processId = 0;
    bool runsAsRoot = false;
    // The process's answer to the initialisation flag 13.
    bool flag13 = false;

    bool operator==(const ProcessInformation&) const = default;
};

// The IPC object of a process: the one object through which the process's components send commands to the
// other processes of the product and register handlers for the commands that arrive. Reached through the
// process-wide InterProcessHolder. Every operation may be called from any thread unless it says otherwise.
class IInterProcessBase {
public:
    // What the result callback is told. An 8-bit value, the same numbers as the answer-callback container's.
    static constexpr uint8_t ResultAnswerReceived = 0;
    static constexpr uint8_t ResultTimedOut = 1;
    static constexpr uint8_t ResultFailed = 2;

    // Process types: one bit each. The service (network side) and the user-interface process.
    static constexpr uint32_t ServiceProcessType = 1;
    static constexpr uint32_t UserInterfaceProcessType = 2;
    // Every process type the product knows.
    static constexpr uint32_t KnownProcessTypes = 0x7fcfff;

    // IPC states.
    static constexpr uint32_t StateIdle = 0;
    static constexpr uint32_t StateConnecting = 1;
    static constexpr uint32_t StateInitialising = 2;
    static constexpr uint32_t StateInitialised = 3;

    // Called once per sent command with the answer (an empty command unless the result is
    // ResultAnswerReceived) and the result. May run on any thread, also before SendCommand returns.
    using ResultCallback = std::function<void(const flhelper::BCommand& answer, uint8_t result)>;
    // Told the connector each time the channel has become initialised.
    using ConnectorReadyCallback = std::function<void(std::shared_ptr<flprocessconnector::ProcessConnector>)>;

    virtual ~IInterProcessBase();

    // Shuts the process-wide IPC object down (the one in InterProcessHolder, whichever object this is):
    // communication stops with `reason`; with `final` set later shutdowns do nothing.
    virtual void ShutdownIPC(uint32_t reason, bool final) = 0;

    // Sends the command to the processes whose types are in `destinationMask`; sets its id (255), the
    // sender's type (243), the remaining mask (253) and the routing block (247). The callback (may be
    // empty) gets the answer, or ResultTimedOut when none came within `timeoutSeconds` (0: no limit), or
    // ResultFailed. With `onlyToInitialised` set and no initialised process in the mask nothing is sent.
    // Returns the command id, or 0 when the command was refused.
    virtual uint32_t SendCommand(flhelper::BCommand& command, uint32_t destinationMask,
                                 ResultCallback callback, uint32_t timeoutSeconds,
                                 bool onlyToInitialised) = 0;

    // Hands received commands of the class and of one of the types to the handler (kept weakly). A class
    // the object does not dispatch ignores the registration.
    virtual void RegisterHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                 const PrioritizedHandler& handler) = 0;
    // The handler of the class's commands that no registered handler took.
    virtual void SetDefaultHandler(uint8_t commandClass, const PrioritizedHandler& handler) = 0;
    // Calls the function with the connector each time the channel has become initialised, for as long as
    // the returned connection is held.
    [[nodiscard]] virtual flstd::SignalConnection ConnectSignal(ConnectorReadyCallback callback) = 0;
    // Why the channel was ended (DisconnectIPCReason; 0 while none was recorded).
    virtual uint32_t GetDisconnectReason() const = 0;
    // The secure network over this channel (user-interface process; may be empty).
    virtual std::shared_ptr<flsecurenetwork::ISecureNetwork> GetSecureNetwork() = 0;
    // The router's clock as the service reports it; empty when no clock can be made.
    virtual std::shared_ptr<flclientbase::IFLBaseClock> SubscribeToRouterClock() = 0;
    // Whether the peer process is known and runs as root.
    virtual bool IsConnectedTo() const = 0;
    // Whether a process of one of the mask's types has completed the initialisation exchange.
    virtual bool HasRunningProcess(uint32_t processTypeMask) const = 0;
    // What the initialisation exchange told about the process type (all zero when unknown).
    virtual ProcessInformation GetConnection(uint32_t processType) const = 0;
    // true: hands the held-back received commands to their handlers and processes later ones at once;
    // false: holds received commands back again.
    virtual void FlushQueuedCommands(bool enable) = 0;
    // Connects to the service over loopback TCP and blocks until the channel is initialised (true) or the
    // attempt failed. Must not run on a thread the channel needs (the I/O service).
    virtual bool Connect(uint32_t portOverride, bool connectToRunningService, bool serviceRunning,
                         const IpcSettings& settings) = 0;
    // The maximum number of reconnects before a waiting Connect fails.
    virtual void SetConnectParameter(uint32_t maximumRetries) = 0;
    // Reserved; 0.
    virtual uint32_t ReservedQuery() const = 0;
    // Ends communication (stop, control-center reset, shutdown hook).
    virtual void ShutdownCommunication(uint32_t reason) = 0;
    // Ends communication: waiting callbacks fail, timers end, the peer is told `reason` when initialised.
    virtual void StopCommunication(uint32_t reason) = 0;
    // Drops the connector and tries again shortly.
    virtual void Reconnect() = 0;

    // The process's configuration hub, made on first use; its commands go to the service.
    virtual std::shared_ptr<flconfiguration::IConfigurationHub> GetConfigurationHub() = 0;
    // Emitted with the process type of a process that has completed its initialisation exchange with this
    // object, on the thread that handled it.
    virtual flstd::Signal<void(uint32_t)>& ProcessConnectedSignal() = 0;
};

}  // namespace flinterprocessbase
