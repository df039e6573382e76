#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Std/nn.h"
#include "Core/InterProcess/Base/IIpcCommandHandler.h"

namespace flinterprocessbase {
class IInterProcessBase;
}

namespace flapplication {

// The handler of the control commands the service sends to the user-interface process (unload, start
// waiting for the user interface, start a process), registered with the IPC object. The commands are
// not built yet: a stand-in the inter-process subsystem will fill; the default handler takes no command.
class FLControlCommandIPCHandler : public flinterprocessbase::IIpcCommandHandler {
public:
    using Creator = std::function<std::shared_ptr<FLControlCommandIPCHandler>(
        const flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>>& interProcess)>;

    ~FLControlCommandIPCHandler() override;

    // The handler for the IPC object, through the installed creator; without one, a handler that takes
    // no command.
    static std::shared_ptr<FLControlCommandIPCHandler> Create(
        const flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>>& interProcess);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override;

protected:
    FLControlCommandIPCHandler() = default;
};

}  // namespace flapplication
