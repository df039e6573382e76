#pragma once

#include <cstdint>
#include <optional>
#include <system_error>

#include "Platform/LocalSocket/PeerCredentials.h"

namespace flplatform {

// Reads who is at the other end of an accepted local connection for the service's checks. Tests, which
// may run as root, can make every peer report another uid and so exercise the refusal of foreign users.
class PeerCredentialsReader {
public:
    // The kernel's record of the peer of the connected local socket `descriptor`, with the test uid in
    // place of the real one when set; nothing, with the reason in `error`, when it cannot be read.
    static std::optional<PeerCredentials> Read(int descriptor, std::error_code& error);

    // The effective uid of this process: the user a peer must be (or root) to be trusted.
    static uint32_t OwnEffectiveUid();

    // Tests only: every peer read afterwards reports this uid (nothing: the real one again).
    static void SetUidForTests(std::optional<uint32_t> uid);
};

}  // namespace flplatform
