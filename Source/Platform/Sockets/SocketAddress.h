#pragma once

#include <sys/socket.h>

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
};

}  // namespace flplatform
