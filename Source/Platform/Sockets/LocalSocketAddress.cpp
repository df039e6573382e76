#include "Platform/Sockets/LocalSocketAddress.h"

#include <sys/socket.h>

#include <cstring>

namespace flplatform {

std::optional<sockaddr_un> LocalSocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path) || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

}  // namespace flplatform
