#pragma once

#include <cstdint>

namespace flsettings {
class ISettings;
}

namespace flinterprocessbase {

// What a connection to the background service is made with.
struct IpcSettings {
    // "IPC_Port_Service": the service's TCP port.
    int32_t port = 0;
    // "SharedMemoryIPC" and "SharedMemoryIPCFallback".
    bool sharedMemory = false;
    bool sharedMemoryFallback = false;
    // The caller's value, passed through.
    int32_t value = 0;

    static IpcSettings FromSettings(const flsettings::ISettings& settings, int32_t value);

    bool operator==(const IpcSettings&) const = default;
};

}  // namespace flinterprocessbase
