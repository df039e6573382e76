#include "Platform/Sockets/SocketAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cstring>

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

std::optional<boost::asio::ip::tcp::endpoint> SocketAddress::TcpEndpoint(int family, const void* address,
                                                                         std::size_t length) {
    if (address == nullptr) return std::nullopt;
    if (family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, address, sizeof(in6));
        boost::asio::ip::address_v6::bytes_type bytes;
        std::memcpy(bytes.data(), &in6.sin6_addr, bytes.size());
        return boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v6(bytes, in6.sin6_scope_id),
                                              ntohs(in6.sin6_port));
    }
    if (family == AF_INET && length >= sizeof(sockaddr_in)) {
        sockaddr_in in4{};
        std::memcpy(&in4, address, sizeof(in4));
        return boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4(ntohl(in4.sin_addr.s_addr)),
                                              ntohs(in4.sin_port));
    }
    return std::nullopt;
}

bool SocketAddress::IsTcpStream(int socketType, int protocol) {
    return socketType == SOCK_STREAM && (protocol == 0 || protocol == IPPROTO_TCP);
}

}  // namespace flplatform
