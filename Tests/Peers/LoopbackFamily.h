#pragma once

#include <string>

namespace fltest::peers {

// Which loopback address a peer listens on.
enum class LoopbackFamily {
    IPv4,  // 127.0.0.1
    IPv6,  // [::1]
};

// The literal host as it appears in a URL: "127.0.0.1" or "[::1]".
std::string LoopbackUrlHost(LoopbackFamily family);

// The bare address: "127.0.0.1" or "::1".
std::string LoopbackAddress(LoopbackFamily family);

// True where a socket can be bound to [::1] on this machine (tests over IPv6 skip themselves otherwise).
bool IPv6LoopbackAvailable();

}  // namespace fltest::peers
