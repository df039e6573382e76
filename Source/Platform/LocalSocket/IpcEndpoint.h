#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace flplatform {

// Where the two ends of the inter-process channel meet: one local stream socket per port number, in a
// directory only the user can enter. Both ends run as the same user, so the directory is a per-user one:
// "$XDG_RUNTIME_DIR/ferrolink" when that variable is set (and not empty), else "ipc" under the
// application-support directory.
class IpcEndpoint {
public:
    // The directory, created with mode 0700 (and its missing parents) when it is the real one. A directory
    // set by SetDirectoryForTests is returned as it is and never created.
    static std::string Directory();
    // The same; `error` tells why the real directory could not be created (cleared on success). The path is
    // returned in both cases.
    static std::string Directory(std::error_code& error);
    // "<Directory()>/ipc-<port>".
    static std::string PathForPort(uint16_t port);
    // "<directory>/ipc-<port>".
    static std::string PathForPort(const std::string& directory, uint16_t port);
    // The longest path a local socket address can carry (107 bytes on Linux).
    static std::size_t MaxPathLength();
    // Tests only: answers Directory with this path, used as it is. An empty path restores the real one.
    static void SetDirectoryForTests(const std::string& path);
};

}  // namespace flplatform
