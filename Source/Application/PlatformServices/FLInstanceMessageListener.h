#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "Platform/Sockets/InstanceMessageChannel.h"

namespace flapplication {

// The first instance's end of the per-user instance channel: a later instance of the same user sends the
// come-to-foreground notification or a quit request, each one JSON object
// ({"notification": "FLComeToForegroundDistributedNotification", "FLComeToForegroundAppName": name} or
// {"quit": reason}). Notifications go to the process's distributed notification centre, quit requests to
// the installed quit handler, both on the main loop. Anything else is logged and dropped.
class FLInstanceMessageListener {
public:
    static constexpr const char* kComeToForegroundNotification = "FLComeToForegroundDistributedNotification";
    static constexpr const char* kComeToForegroundAppNameKey = "FLComeToForegroundAppName";

    // The channel's socket: in the user's runtime folder, else in the per-user lock folder.
    static std::string SocketPath();
    // Tests only: the socket lives here; an empty path restores the default.
    static void SetSocketPathForTests(const std::string& path);

    // Starts listening; empty with the reason when the channel cannot be opened. `peerCheck` replaces
    // the check that the peer is this user (tests only).
    static std::unique_ptr<FLInstanceMessageListener> Start(
        std::error_code& error, flplatform::InstanceMessageChannel::PeerCheck peerCheck = {});

    // The sending side, for a later instance.
    static bool SendComeToForeground(const std::string& appName, std::error_code& error);
    static bool SendQuit(std::optional<uint32_t> reason, std::error_code& error);

    // Acts on one received message (the channel's thread calls it); false when it was refused.
    static bool Deliver(const std::string& message);

private:
    explicit FLInstanceMessageListener(std::unique_ptr<flplatform::InstanceMessageChannel> channel);

    std::unique_ptr<flplatform::InstanceMessageChannel> m_channel;
};

}  // namespace flapplication
