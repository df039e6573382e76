#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Peers/LoopbackFamily.h"

namespace fltest::peers {

// A TCP server on a loopback address and an ephemeral port that writes back every byte it reads, on its own
// I/O context and thread.
class TcpEchoServer {
public:
    explicit TcpEchoServer(LoopbackFamily family = LoopbackFamily::IPv4);
    ~TcpEchoServer();
    TcpEchoServer(const TcpEchoServer&) = delete;
    TcpEchoServer& operator=(const TcpEchoServer&) = delete;

    uint16_t Port() const;
    std::size_t AcceptedConnections() const;
    // Closes the listener and every connection and joins the thread. Idempotent.
    void Stop();

private:
    class Impl;
    std::shared_ptr<Impl> m_impl;
};

}  // namespace fltest::peers
