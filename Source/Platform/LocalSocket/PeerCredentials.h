#pragma once

#include <cstdint>
#include <optional>

namespace flplatform {

// Who is at the other end of a connected local stream socket, as the kernel recorded it when the
// connection was made (the peer cannot claim other values).
struct PeerCredentials {
    int32_t pid = 0;
    uint32_t uid = 0;
    uint32_t gid = 0;

    // The credentials of the peer of the connected local socket `descriptor`; nothing when the descriptor
    // is no connected local socket.
    static std::optional<PeerCredentials> Read(int descriptor);
};

}  // namespace flplatform
