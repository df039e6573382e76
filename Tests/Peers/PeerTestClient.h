#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/system/error_code.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Peers/LoopbackFamily.h"

namespace fltest::peers {

// A plain blocking socket client (optionally over TLS) for the peers' own tests: it writes raw bytes and
// reads raw answers, so the tests see exactly what a peer puts on the wire.
class PeerTestClient {
public:
    struct Tls {
        std::string caFile;  // empty: trust nothing, so verification fails
        std::string certificateFile;
        std::string keyFile;
        std::string keyPassword;
    };

    struct Response {
        int status = 0;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::optional<std::string> Header(const std::string& name) const;
    };

    // Connects (and, with tls, completes the handshake); throws boost::system::system_error on failure.
    PeerTestClient(LoopbackFamily family, uint16_t port, std::optional<Tls> tls = std::nullopt);
    ~PeerTestClient();

    void Send(const std::string& bytes);
    // Reads one answer: the head, then a Content-Length body. Throws on a closed or reset connection.
    Response ReadResponse();
    // Reads exactly `count` bytes.
    std::string ReadExactly(std::size_t count);
    // Reads until the connection ends; returns what arrived and how it ended (eof, reset, ...).
    std::pair<std::string, boost::system::error_code> ReadToEnd();

private:
    std::size_t ReadSome(char* data, std::size_t size);

    boost::asio::io_context m_io;
    std::optional<boost::asio::ssl::context> m_ssl;
    boost::asio::ip::tcp::socket m_socket;
    std::unique_ptr<boost::asio::ssl::stream<boost::asio::ip::tcp::socket&>> m_tls;
    std::string m_buffer;
};

}  // namespace fltest::peers
