#pragma once

#include "Core/InterProcess/Network/IpcInitConnection.h"

namespace flnetwork {

// The initialisation handler of this platform: a process's OS session is its owner's user id. For a
// process on the stream channel that id, and the process id, come from the kernel's record of the peer
// (the declared ones could be forged): a declared process id that differs is replaced, and a stream
// connection without that record has no session. An intra-process peer keeps what it declares in
// parameter 17 of Control_InitIPC (0 when absent).
class IpcInitConnectionDarwin : public IpcInitConnection {
public:
    // Makes the handler and registers it with the hub.
    static std::shared_ptr<IpcInitConnectionDarwin> Create(
        std::shared_ptr<MachineSettingsAdapter> machineSettings,
        std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub,
        std::shared_ptr<IProcessConnectionRegistrar> registrar,
        std::shared_ptr<SessionStateProvider> sessionStateProvider, flversion::BuildVersion version);

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector> connector) override;

    SessionLookup LookupSession(int32_t processId, const flhelper::BCommand& command,
                                const flprocessconnector::IProcessConnector& connection) override;

protected:
    using IpcInitConnection::IpcInitConnection;
};

}  // namespace flnetwork
