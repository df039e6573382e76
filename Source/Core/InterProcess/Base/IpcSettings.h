#pragma once

#include <cstdint>

namespace flsettings {
class ISettings;
}

namespace flinterprocessbase {

// What the user-interface process connects to the service with. Made by FromSettings; the fields keep
// what was read then, while GetPort asks the machine-wide preferences again on every call.
struct IpcSettings {
    // Machine-wide integer naming the port the service actually listens on; the service writes it, so a
    // port moved by the service reaches the next connect without touching "IPC_Port_Service".
    static constexpr wchar_t PortInUseKey[] = L"IPC_Port_InUse";

    // "IPC_Port_Service" at creation (truncated to 16 bits).
    uint16_t port = 0;
    // "SharedMemoryIPC" and "SharedMemoryIPCFallback" as read; no shared-memory channel exists, so the
    // Use... answers ignore them.
    bool sharedMemory = false;
    bool sharedMemoryFallback = false;
    // The creator's process value, passed through.
    int32_t value = 0;

    static IpcSettings FromSettings(const flsettings::ISettings& settings, int32_t value);

    // The port to connect to: "IPC_Port_InUse" from the machine-wide preferences, else "IPC_Port_Service"
    // from there, else the port read at creation; a stored value is truncated to 16 bits. Storage errors
    // fall back to the next source. Any thread.
    uint16_t GetPort() const;
    // Always false: there is no shared-memory channel.
    bool UseSharedMemoryIPC() const;
    bool UseSharedMemoryIPCFallback() const;

    bool operator==(const IpcSettings&) const = default;
};

}  // namespace flinterprocessbase
