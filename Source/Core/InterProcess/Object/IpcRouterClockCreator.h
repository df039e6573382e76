#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Object/IIpcRouterClock.h"

namespace flinterprocessbase {

// Where the IPC object gets its router clocks from. The clock itself is built by another component, which
// installs its creation here; until then no clock can be made.
class IpcRouterClockCreator {
public:
    // Sends a command to the clock's owner over IPC.
    using SendFunction = std::function<void(flhelper::BCommand)>;
    // Whether sending makes sense now (the channel is initialised).
    using AvailabilityCheck = std::function<bool()>;
    using Creator =
        std::function<std::shared_ptr<IIpcRouterClock>(SendFunction send, AvailabilityCheck available)>;

    IpcRouterClockCreator() = delete;

    // Installs the creation (an empty one removes it). Any thread.
    static void Set(Creator creator);
    // A new clock, or an empty pointer when no creation is installed.
    static std::shared_ptr<IIpcRouterClock> Create(SendFunction send, AvailabilityCheck available);
    // Tests only: removes the creation.
    static void ResetForTests();
};

}  // namespace flinterprocessbase
