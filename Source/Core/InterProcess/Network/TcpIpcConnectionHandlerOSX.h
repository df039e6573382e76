#pragma once

#include <memory>

#include "Core/InterProcess/Network/TcpIpcConnectionHandler.h"

namespace flnetwork {

// The stream-channel handler of this platform: after a start it publishes the port it listens on as
// "IPC_Port_InUse" in the machine-wide preferences, where the user-interface side looks first. The
// configured "IPC_Port_Service" is left alone, so the next start derives its port from the same base
// instead of moving up by the mode's offset every time.
class TcpIpcConnectionHandlerOSX : public TcpIpcConnectionHandler {
public:
    static std::shared_ptr<TcpIpcConnectionHandlerOSX> Create(std::shared_ptr<flsettings::ISettings> settings,
                                                              int networkMode);

    void Start(const EventFunction& eventFunction) override;

private:
    using TcpIpcConnectionHandler::TcpIpcConnectionHandler;

    static void PublishPortInUse(uint16_t port);
};

}  // namespace flnetwork
