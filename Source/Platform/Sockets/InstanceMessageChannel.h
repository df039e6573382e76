#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "Platform/Sockets/UnixStreamListener.h"

namespace flplatform {

// The per-user channel between instances of the program: a first instance listens on a socket in the
// user's private runtime folder; a later one connects and sends short messages. Each message is its byte
// length as a 32-bit little-endian number followed by that many bytes (at most kMaxMessageSize). The
// listener accepts only peers of its own user.
class InstanceMessageChannel {
public:
    static constexpr uint32_t kMaxMessageSize = 8 * 1024;

    // Gets each accepted message, on the channel's own thread.
    using MessageHandler = std::function<void(const std::string& message)>;
    // Decides from the peer's user id (empty when unknown) whether its messages are taken.
    using PeerCheck = std::function<bool(std::optional<uint32_t> peerUid)>;

    // "$XDG_RUNTIME_DIR/ferrolink/instance.sock", or the same name in `fallbackFolder` when the runtime
    // folder is not set (or not absolute). The folder itself is created by Listen.
    static std::string DefaultPath(const std::string& fallbackFolder);

    // Creates the socket's folder (mode 0700, owned by this user), binds and starts accepting. Empty,
    // with the reason in `error`, when any step fails. The default peer check takes only this process's
    // user.
    static std::unique_ptr<InstanceMessageChannel> Listen(const std::string& path, MessageHandler handler,
                                                          std::error_code& error, PeerCheck peerCheck = {});
    // Connects to the listener at `path` and sends one message; false with the reason when there is no
    // listener, the message is too long or the connection broke.
    static bool Send(const std::string& path, const std::string& message, std::error_code& error);

    // Stops accepting and waits for the channel's thread.
    ~InstanceMessageChannel();
    InstanceMessageChannel(const InstanceMessageChannel&) = delete;
    InstanceMessageChannel& operator=(const InstanceMessageChannel&) = delete;

    const std::string& Path() const { return m_listener->Path(); }

private:
    InstanceMessageChannel(std::unique_ptr<UnixStreamListener> listener, MessageHandler handler,
                           PeerCheck peerCheck);
    void AcceptLoop();

    std::unique_ptr<UnixStreamListener> m_listener;
    MessageHandler m_handler;
    PeerCheck m_peerCheck;
    std::thread m_thread;
};

}  // namespace flplatform
