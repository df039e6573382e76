#pragma once

#include <cstdint>

namespace flshared {

// Commands from the user-interface process to the service process that need no answer.
class InterProcessShared {
public:
    InterProcessShared() = delete;

    // The command class and type of a wake-up command, and the process it goes to (the service).
    static constexpr uint8_t WakeupCommandClass = 1;
    static constexpr uint8_t WakeupCommandType = 23;
    static constexpr uint32_t WakeupDestination = 1;

    // Sends a wake-up command with the id in parameter 1 (u32) and the value in parameter 4 (one byte) to
    // the service process, without awaiting an answer. Without a process-wide inter-process object nothing
    // is sent (logged at level 200).
    static void SendWakeupCommandInt(uint32_t commandId, uint8_t value);
};

}  // namespace flshared
