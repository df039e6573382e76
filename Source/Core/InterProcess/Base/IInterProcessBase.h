#pragma once

#include <cstdint>
#include <functional>

#include "Core/Helper/Command/BCommand.h"

namespace flinterprocessbase {

// The sending side of the channel between the program's processes, as far as the core's callers use it.
// The channel itself (connections, queues, process registry) extends this interface.
class IInterProcessBase {
public:
    // What the result callback is told. An 8-bit value, so the channel's own callback result type can take
    // its place without changing the callers.
    static constexpr uint8_t ResultAnswerReceived = 0;
    static constexpr uint8_t ResultTimedOut = 1;
    static constexpr uint8_t ResultFailed = 2;

    // Called once per sent command with the answer (an empty command unless the result is
    // ResultAnswerReceived) and the result. May run on any thread, also before SendCommand returns.
    using ResultCallback = std::function<void(const flhelper::BCommand& answer, uint8_t result)>;

    virtual ~IInterProcessBase();

    // Queues the command to the connected process whose type is in `destinationMask`. The callback (may be
    // empty) gets the answer, or ResultTimedOut when none came within `timeoutSeconds`, or ResultFailed.
    // With `onlyToInitialised` set, a target that is not running fails at once. Returns the command id, or
    // 0 when the command was refused.
    virtual uint32_t SendCommand(flhelper::BCommand& command, uint32_t destinationMask,
                                 ResultCallback callback, uint32_t timeoutSeconds,
                                 bool onlyToInitialised) = 0;

    // Whether the channel to the peer process this side was set up for stands. An object without a
    // channel (and this base) answers false.
    virtual bool IsConnectedTo() const;
};

}  // namespace flinterprocessbase
