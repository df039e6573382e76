#pragma once

#include <functional>
#include <memory>

#include "Core/InterProcess/Base/IIpcCommandHandler.h"

namespace flinterprocessbase {
class IInterProcessBase;
}

namespace flgui {

// The handler of the errors the service reports for instant-support sessions. The commands are not built
// yet: a stand-in the inter-process subsystem will fill; the default handler takes no command.
class InstantSupportErrorCommandHandler : public flinterprocessbase::IIpcCommandHandler {
public:
    using Creator = std::function<std::shared_ptr<InstantSupportErrorCommandHandler>(
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess)>;

    ~InstantSupportErrorCommandHandler() override;

    // Through the installed creator; without one, a handler that takes no command.
    static std::shared_ptr<InstantSupportErrorCommandHandler> Create(
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override;

protected:
    InstantSupportErrorCommandHandler() = default;
};

}  // namespace flgui
