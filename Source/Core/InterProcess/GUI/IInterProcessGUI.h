#pragma once

#include <memory>

#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/IpcSettings.h"

namespace flconfiguration {
class IConfigurationHub;
}
namespace flclientbase {
class IFLBaseClock;
}

namespace flinterprocessbase {

// The inter-process object of the user-interface process, with the operations the application core needs
// beyond sending: its configuration hub, the flush of queued commands at shutdown and the router clock.
class IInterProcessGUI : public IInterProcessBase {
public:
    ~IInterProcessGUI() override;

    // The hub through which this process hands decision data to the configuration service (may be empty).
    virtual std::shared_ptr<flconfiguration::IConfigurationHub> GetConfigurationHub() const = 0;
    // Sends or drops what is still queued; `wait` set waits until it is sent.
    virtual void FlushQueuedCommands(bool wait) = 0;
    // The clock of the router the process is connected to (may be empty).
    virtual std::shared_ptr<flclientbase::IFLBaseClock> SubscribeToRouterClock() = 0;

    // The connection to the background service. This object connects to none: the parameter is ignored,
    // Connect answers false and ShutdownIPC does nothing; the channel's object overrides them.
    // Stores the parameter the next Connect uses.
    virtual void SetConnectParameter(int32_t parameter);
    // Connects to the service over TCP; whether the connection stands.
    virtual bool Connect(int32_t value, bool first, bool second, const IpcSettings& settings);
    // Shuts the object down ("Shutdown IPC").
    virtual void ShutdownIPC();
};

}  // namespace flinterprocessbase
