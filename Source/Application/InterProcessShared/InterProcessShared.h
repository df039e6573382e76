#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flinterprocessbase {
class IIntraProcessEndpoint;
}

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
    // The same with a 64-bit value in parameter 3.
    static void SendWakeupCommandUInt64(uint32_t commandId, uint64_t value);
    // The same with a wide text in parameter 5.
    static void SendWakeupCommandWideString(uint32_t commandId, const std::wstring& value);
    // The same with bytes in parameter 6.
    static void SendWakeupCommandString(uint32_t commandId, const flstd::ByteArrayWrapper& value);

    // Joins the process-wide IPC object to the network side's in-process endpoint. The in-process channel
    // is not built yet: the call goes to the installed joiner, and without one it is logged and dropped.
    using IntraCommunicationJoiner =
        std::function<void(const std::shared_ptr<flinterprocessbase::IIntraProcessEndpoint>& endpoint)>;
    static void StartIntraCommunication(
        const std::shared_ptr<flinterprocessbase::IIntraProcessEndpoint>& endpoint);
    // Installs the joiner (an empty one removes it).
    static void SetIntraCommunicationJoiner(IntraCommunicationJoiner joiner);
};

}  // namespace flshared
