#pragma once

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <cstddef>
#include <optional>
#include <string>

namespace flplatform {

// Reads the system's socket address records (as the interface list hands them out) without the caller
// touching the address structures of each family.
class SocketAddress {
public:
    enum class Family { IPv4, IPv6, Other };

    static Family FamilyOf(const sockaddr_storage& address);

    // The address in numeric text form: "10.0.0.5" for IPv4, "fe80::1" for IPv6 (no port, no scope).
    // Nothing for other families.
    static std::optional<std::string> NumericText(const sockaddr_storage& address);

    // The TCP endpoint (address and port) of a raw socket address of `length` bytes whose family is
    // `family`, as a library hands it over when it asks us to open its sockets. Nothing when the family is
    // neither IPv4 nor IPv6 or the length is too short for that family.
    static std::optional<boost::asio::ip::tcp::endpoint> TcpEndpoint(int family, const void* address,
                                                                     std::size_t length);

    // Whether a socket type and protocol pair asks for a TCP stream (protocol 0 means the type's default).
    static bool IsTcpStream(int socketType, int protocol);
};

}  // namespace flplatform
