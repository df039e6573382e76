#include "Platform/Sockets/SocketAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>

namespace flplatform {

SocketAddress::Family SocketAddress::FamilyOf(const sockaddr_storage& address) {
    switch (address.ss_family) {
        case AF_INET:
            return Family::IPv4;
        case AF_INET6:
            return Family::IPv6;
        default:
            return Family::Other;
    }
}

std::optional<std::string> SocketAddress::NumericText(const sockaddr_storage& address) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    const void* bytes = nullptr;
    switch (FamilyOf(address)) {
        case Family::IPv4:
            bytes = &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr;
            break;
        case Family::IPv6:
            bytes = &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr;
            break;
        case Family::Other:
            return std::nullopt;
    }
    if (inet_ntop(address.ss_family, bytes, text.data(), static_cast<socklen_t>(text.size())) == nullptr) {
        return std::nullopt;
    }
    return std::string(text.data());
}

}  // namespace flplatform
