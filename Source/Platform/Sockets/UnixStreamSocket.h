#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace flplatform {

// A connected stream socket of the local (Unix-domain) family: blocking sends and receives of whole byte
// counts, and the identity of the process at the other end as the kernel recorded it when the connection
// was made. The descriptor is closed on destruction. Not shared between threads.
class UnixStreamSocket {
public:
    // Connects to the socket file at `path`. Empty, with the reason in `error`, when the path does not fit
    // a socket address, nothing listens there or the connection is refused.
    static std::unique_ptr<UnixStreamSocket> Connect(const std::string& path, std::error_code& error);

    // Takes over an open, connected descriptor.
    explicit UnixStreamSocket(int descriptor);
    ~UnixStreamSocket();
    UnixStreamSocket(const UnixStreamSocket&) = delete;
    UnixStreamSocket& operator=(const UnixStreamSocket&) = delete;

    // The user id of the peer process when it connected (or started listening), from the kernel; empty when
    // it cannot be read.
    std::optional<uint32_t> PeerUid() const;

    // Sends all `size` bytes; false with the reason when the connection broke first. Never raises SIGPIPE.
    bool SendAll(const void* data, std::size_t size, std::error_code& error);
    // Receives exactly `size` bytes; false with the reason when the connection broke or the peer closed
    // it first (then `error` is std::errc::connection_aborted).
    bool ReceiveExact(void* data, std::size_t size, std::error_code& error);

    // One message framed as its length (32-bit little-endian) and its bytes. A message longer than
    // `maxSize` is neither sent nor read (`error` is std::errc::message_size); the length is the only thing
    // read of a refused message.
    bool SendFrame(const std::string& message, std::size_t maxSize, std::error_code& error);
    std::optional<std::string> ReceiveFrame(std::size_t maxSize, std::error_code& error);

    // Ends both directions; a peer blocked in a receive sees the end. The descriptor stays until destruction.
    void Shutdown();

private:
    int m_descriptor = -1;
};

}  // namespace flplatform
