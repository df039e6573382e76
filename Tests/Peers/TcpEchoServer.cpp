#include "Peers/TcpEchoServer.h"

// clang-format off
// Boost 1.74's awaitable uses std::exchange without including <utility> itself.
#include <utility>
// clang-format on

#include <array>
#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <map>

#include "Peers/PeerIoThread.h"

namespace fltest::peers {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

class TcpEchoServer::Impl {
public:
    explicit Impl(LoopbackFamily family);
    ~Impl() { Stop(); }
    void Stop();

    PeerIoThread m_thread;
    tcp::acceptor m_acceptor{m_thread.Context()};
    uint16_t m_port = 0;
    std::atomic<std::size_t> m_accepted{0};

private:
    asio::awaitable<void> AcceptLoop();
    asio::awaitable<void> Echo(std::shared_ptr<tcp::socket> socket, std::size_t id);

    // Used on the peer's thread only.
    std::map<std::size_t, std::shared_ptr<tcp::socket>> m_sockets;
    bool m_stopping = false;
};

TcpEchoServer::Impl::Impl(LoopbackFamily family) {
    const tcp::endpoint endpoint(asio::ip::make_address(LoopbackAddress(family)), 0);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen();
    m_port = m_acceptor.local_endpoint().port();
    asio::co_spawn(m_thread.Context(), AcceptLoop(), asio::detached);
    m_thread.Start();
}

void TcpEchoServer::Impl::Stop() {
    m_thread.Stop([this] {
        m_stopping = true;
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        for (auto& [id, socket] : m_sockets) {
            socket->close(ignored);
        }
    });
}

asio::awaitable<void> TcpEchoServer::Impl::AcceptLoop() {
    for (;;) {
        auto socket = std::make_shared<tcp::socket>(m_thread.Context());
        bool failed = false;
        try {
            co_await m_acceptor.async_accept(*socket, asio::use_awaitable);
        } catch (const boost::system::system_error&) {
            failed = true;
        }
        if (m_stopping || !m_acceptor.is_open()) {
            co_return;
        }
        if (!failed) {
            asio::co_spawn(m_thread.Context(), Echo(std::move(socket), ++m_accepted), asio::detached);
        }
    }
}

asio::awaitable<void> TcpEchoServer::Impl::Echo(std::shared_ptr<tcp::socket> socket, std::size_t id) {
    boost::system::error_code ignored;
    if (m_stopping) {
        socket->close(ignored);
        co_return;
    }
    m_sockets[id] = socket;
    try {
        std::array<char, 16 * 1024> data;
        for (;;) {
            const std::size_t n = co_await socket->async_read_some(asio::buffer(data), asio::use_awaitable);
            co_await asio::async_write(*socket, asio::buffer(data.data(), n), asio::use_awaitable);
        }
    } catch (const boost::system::system_error&) {
        // End of stream or reset: the echo ends with the connection.
    }
    socket->shutdown(tcp::socket::shutdown_both, ignored);
    socket->close(ignored);
    m_sockets.erase(id);
}

TcpEchoServer::TcpEchoServer(LoopbackFamily family) : m_impl(std::make_shared<Impl>(family)) {}

TcpEchoServer::~TcpEchoServer() { Stop(); }

uint16_t TcpEchoServer::Port() const { return m_impl->m_port; }

std::size_t TcpEchoServer::AcceptedConnections() const { return m_impl->m_accepted.load(); }

void TcpEchoServer::Stop() { m_impl->Stop(); }

}  // namespace fltest::peers
