#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fltest {

// The far end of a framed local-socket channel for tests: listens on a socket path, accepts one
// connection and writes and reads raw bytes, so a test decides every byte the connector sees. Every call
// blocks for at most its time limit and reports a miss instead of hanging.
class RawBytesListener {
public:
    static constexpr std::chrono::seconds kDefaultLimit{10};

    // Listens on `path`; a file already there is replaced.
    explicit RawBytesListener(const std::string& path);
    ~RawBytesListener();
    RawBytesListener(const RawBytesListener&) = delete;
    RawBytesListener& operator=(const RawBytesListener&) = delete;

    // Waits for the one connection; false when none came in time.
    bool Accept(std::chrono::milliseconds limit = kDefaultLimit);
    // Writes all bytes to the accepted connection; false on an error.
    bool Write(const std::vector<uint8_t>& bytes);
    // Reads exactly `count` bytes; nothing when they did not arrive in time or the stream ended first.
    std::optional<std::vector<uint8_t>> Read(std::size_t count,
                                             std::chrono::milliseconds limit = kDefaultLimit);
    // True when the peer ended its sending direction (the next read finds the end of the stream) in time.
    bool WaitForEndOfStream(std::chrono::milliseconds limit = kDefaultLimit);
    // Ends the sending direction of the accepted connection.
    void ShutdownSend();
    // Closes the accepted connection.
    void CloseConnection();
    // Stops listening and leaves the socket file behind, so connecting finds a stale endpoint.
    void StopListening();

private:
    bool RunUntil(const bool& done, std::chrono::milliseconds limit);

    boost::asio::io_context m_io;
    boost::asio::local::stream_protocol::acceptor m_acceptor;
    boost::asio::local::stream_protocol::socket m_socket;
    const std::string m_path;
};

}  // namespace fltest
