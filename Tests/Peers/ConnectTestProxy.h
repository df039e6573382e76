#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Peers/HttpTestRequest.h"
#include "Peers/LoopbackFamily.h"

namespace fltest::peers {

// An HTTP proxy on a loopback address and an ephemeral port that only knows CONNECT, on its own I/O
// context and thread.
//
// A CONNECT is answered "HTTP/1.1 200 Connection established" and the connection is then relayed, byte for
// byte both ways, to the proxy's own TCP echo server, whatever host the request names (so tests need no
// name resolution). With credentials required, a CONNECT without the matching "Proxy-Authorization: Basic"
// header is answered 407 with a "Proxy-Authenticate: Basic realm=..." challenge. Other methods get 405.
// Every request is kept in the access log.
class ConnectTestProxy {
public:
    struct Options {
        LoopbackFamily family = LoopbackFamily::IPv4;
        // When set, CONNECT needs "Proxy-Authorization: Basic base64(user:password)".
        std::optional<std::string> requiredUser;
        std::string requiredPassword;
        std::string realm = "test proxy";
        // Answer 407 to every CONNECT, whatever credentials it carries.
        bool alwaysChallenge = false;
        // Write each access-log entry to standard output as it arrives.
        bool echoAccessLog = false;
    };

    ConnectTestProxy();
    explicit ConnectTestProxy(Options options);
    ~ConnectTestProxy();
    ConnectTestProxy(const ConnectTestProxy&) = delete;
    ConnectTestProxy& operator=(const ConnectTestProxy&) = delete;

    uint16_t Port() const;
    // "127.0.0.1" or "::1" (without brackets).
    std::string Address() const;
    // Port of the echo server that tunnels lead to.
    uint16_t EchoPort() const;

    std::vector<HttpTestRequest> AccessLog() const;
    std::string FormatAccessLog() const;
    void PrintAccessLog(const std::string& title = {}) const;
    void PrintAccessLog(std::ostream& out, const std::string& title) const;

    // TCP connections accepted by the proxy (not counting the echo server's).
    std::size_t AcceptedConnections() const;
    // Tunnels that were answered 200.
    std::size_t TunnelsOpened() const;

    // Closes everything and joins the threads. Idempotent.
    void Stop();

private:
    class Impl;
    std::shared_ptr<Impl> m_impl;
};

}  // namespace fltest::peers
