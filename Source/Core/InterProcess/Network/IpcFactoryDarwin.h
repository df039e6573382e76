#pragma once

#include "Core/InterProcess/Network/IpcFactory.h"

namespace flnetwork {

// The factory of the platform's common base: it makes only the process initialisation (whose OS session
// is the process owner's user id); the stream handler, the process handler and the black-screen handler
// are left to the desktop form.
class IpcFactoryDarwin : public IpcFactory {
public:
    std::shared_ptr<IpcInitConnection> CreateIpcInitConnection(
        std::shared_ptr<MachineSettingsAdapter> machineSettings, Hub hub,
        std::shared_ptr<IProcessConnectionRegistrar> registrar,
        std::shared_ptr<SessionStateProvider> sessionStateProvider,
        const flversion::BuildVersion& version) override;
};

}  // namespace flnetwork
