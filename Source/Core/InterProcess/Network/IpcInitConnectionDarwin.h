#pragma once

#include "Core/InterProcess/Network/IpcInitConnection.h"

namespace flnetwork {

// The initialisation handler of this platform: a process's OS session is the one it declares in
// parameter 17 of Control_InitIPC (its owner's user id; 0 when absent), and the lookup always finds it.
class IpcInitConnectionDarwin : public IpcInitConnection {
public:
    // Makes the handler and registers it with the hub.
    static std::shared_ptr<IpcInitConnectionDarwin> Create(
        std::shared_ptr<MachineSettingsAdapter> machineSettings,
        std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub,
        std::shared_ptr<IProcessConnectionRegistrar> registrar,
        std::shared_ptr<SessionStateProvider> sessionStateProvider, flversion::BuildVersion version);

    SessionLookup LookupSession(int32_t processId, const flhelper::BCommand& command,
                                const flprocessconnector::IProcessConnector& connection) override;

protected:
    using IpcInitConnection::IpcInitConnection;
};

}  // namespace flnetwork
