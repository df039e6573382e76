#include "Peers/LoopbackFamily.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fltest::peers {

std::string LoopbackUrlHost(LoopbackFamily family) {
    return family == LoopbackFamily::IPv6 ? "[::1]" : "127.0.0.1";
}

std::string LoopbackAddress(LoopbackFamily family) {
    return family == LoopbackFamily::IPv6 ? "::1" : "127.0.0.1";
}

bool IPv6LoopbackAvailable() {
    const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    address.sin6_port = 0;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

}  // namespace fltest::peers
