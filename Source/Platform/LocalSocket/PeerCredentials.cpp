#include "Platform/LocalSocket/PeerCredentials.h"

#include <sys/socket.h>

namespace flplatform {

std::optional<PeerCredentials> PeerCredentials::Read(int descriptor) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials) || credentials.pid == 0) {
        return std::nullopt;
    }
    return PeerCredentials{static_cast<int32_t>(credentials.pid), static_cast<uint32_t>(credentials.uid),
                           static_cast<uint32_t>(credentials.gid)};
}

}  // namespace flplatform
