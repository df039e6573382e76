#include "Peers/ConnectTestProxy.h"

// clang-format off
// Boost 1.74's awaitable uses std::exchange without including <utility> itself.
#include <utility>
// clang-format on

#include <openssl/evp.h>

#include <array>
#include <atomic>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <iostream>
#include <mutex>

#include "Peers/HttpMessageReader.h"
#include "Peers/PeerIoThread.h"
#include "Peers/TcpEchoServer.h"

namespace fltest::peers {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

std::string Base64(const std::string& text) {
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

// Copies bytes from one side of a tunnel to the other until `from` ends; an orderly end is passed on as a
// half-close, an error closes both sides.
asio::awaitable<void> Relay(std::shared_ptr<tcp::socket> from, std::shared_ptr<tcp::socket> to) {
    boost::system::error_code ignored;
    try {
        std::array<char, 16 * 1024> data;
        for (;;) {
            const std::size_t n = co_await from->async_read_some(asio::buffer(data), asio::use_awaitable);
            co_await asio::async_write(*to, asio::buffer(data.data(), n), asio::use_awaitable);
        }
    } catch (const boost::system::system_error& e) {
        if (e.code() == asio::error::eof) {
            to->shutdown(tcp::socket::shutdown_send, ignored);
            co_return;
        }
    }
    from->close(ignored);
    to->close(ignored);
}

}  // namespace

class ConnectTestProxy::Impl {
public:
    explicit Impl(Options options);
    ~Impl() { Stop(); }
    void Stop();

    Options m_options;
    TcpEchoServer m_echo;
    PeerIoThread m_thread;
    tcp::acceptor m_acceptor{m_thread.Context()};
    uint16_t m_port = 0;
    std::atomic<std::size_t> m_accepted{0};
    std::atomic<std::size_t> m_tunnels{0};

    mutable std::mutex m_mutex;
    std::vector<HttpTestRequest> m_log;

private:
    asio::awaitable<void> AcceptLoop();
    asio::awaitable<void> Serve(std::shared_ptr<tcp::socket> client, std::size_t id);
    bool Authorized(const HttpTestRequest& request) const;
    void Record(const HttpTestRequest& request);
    void Track(const std::shared_ptr<tcp::socket>& socket);

    // Used on the peer's thread only.
    std::vector<std::weak_ptr<tcp::socket>> m_sockets;
    bool m_stopping = false;
};

ConnectTestProxy::Impl::Impl(Options options) : m_options(std::move(options)), m_echo(m_options.family) {
    const tcp::endpoint endpoint(asio::ip::make_address(LoopbackAddress(m_options.family)), 0);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen();
    m_port = m_acceptor.local_endpoint().port();
    asio::co_spawn(m_thread.Context(), AcceptLoop(), asio::detached);
    m_thread.Start();
}

void ConnectTestProxy::Impl::Stop() {
    m_thread.Stop([this] {
        m_stopping = true;
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        for (const auto& weak : m_sockets) {
            if (auto socket = weak.lock()) {
                socket->close(ignored);
            }
        }
    });
    m_echo.Stop();
}

void ConnectTestProxy::Impl::Track(const std::shared_ptr<tcp::socket>& socket) {
    std::erase_if(m_sockets, [](const std::weak_ptr<tcp::socket>& weak) { return weak.expired(); });
    m_sockets.push_back(socket);
}

asio::awaitable<void> ConnectTestProxy::Impl::AcceptLoop() {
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
            asio::co_spawn(m_thread.Context(), Serve(std::move(socket), ++m_accepted), asio::detached);
        }
    }
}

bool ConnectTestProxy::Impl::Authorized(const HttpTestRequest& request) const {
    if (m_options.alwaysChallenge) {
        return false;
    }
    if (!m_options.requiredUser) {
        return true;
    }
    const auto credentials = request.Header("Proxy-Authorization");
    const std::string expected = Base64(*m_options.requiredUser + ":" + m_options.requiredPassword);
    return credentials && credentials->size() > 6 &&
           boost::algorithm::iequals(credentials->substr(0, 6), "Basic ") &&
           credentials->substr(6) == expected;
}

void ConnectTestProxy::Impl::Record(const HttpTestRequest& request) {
    std::lock_guard lock(m_mutex);
    m_log.push_back(request);
    if (m_options.echoAccessLog) {
        std::cout << "[proxy :" << m_port << "] " << request.Format() << std::flush;
    }
}

asio::awaitable<void> ConnectTestProxy::Impl::Serve(std::shared_ptr<tcp::socket> client, std::size_t id) {
    boost::system::error_code ignored;
    if (m_stopping) {
        client->close(ignored);
        co_return;
    }
    Track(client);
    try {
        HttpMessageReader reader;
        for (;;) {
            HttpTestRequest request;
            request.connection = id;
            if (!co_await reader.ReadHead(*client, request)) {
                break;
            }
            Record(request);
            if (request.method != "CONNECT") {
                static const std::string kNotAllowed =
                    "HTTP/1.1 405 Method Not Allowed\r\nAllow: CONNECT\r\nContent-Length: 0\r\n"
                    "Connection: close\r\n\r\n";
                co_await asio::async_write(*client, asio::buffer(kNotAllowed), asio::use_awaitable);
                break;
            }
            if (!Authorized(request)) {
                // The connection stays open: a client answers the challenge on it.
                const std::string challenge =
                    "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"" +
                    m_options.realm + "\"\r\nContent-Length: 0\r\n\r\n";
                co_await asio::async_write(*client, asio::buffer(challenge), asio::use_awaitable);
                continue;
            }
            auto upstream = std::make_shared<tcp::socket>(m_thread.Context());
            Track(upstream);
            co_await upstream->async_connect(
                tcp::endpoint(asio::ip::make_address(LoopbackAddress(m_options.family)), m_echo.Port()),
                asio::use_awaitable);
            ++m_tunnels;
            static const std::string kEstablished = "HTTP/1.1 200 Connection established\r\n\r\n";
            co_await asio::async_write(*client, asio::buffer(kEstablished), asio::use_awaitable);
            const std::string early = reader.TakeBuffered();
            if (!early.empty()) {
                co_await asio::async_write(*upstream, asio::buffer(early), asio::use_awaitable);
            }
            asio::co_spawn(m_thread.Context(), Relay(upstream, client), asio::detached);
            co_await Relay(client, upstream);
            co_return;
        }
    } catch (const boost::system::system_error&) {
        // The client went away.
    } catch (const std::exception& e) {
        std::cerr << "test proxy: dropping connection " << id << ": " << e.what() << std::endl;
    }
    client->shutdown(tcp::socket::shutdown_both, ignored);
    client->close(ignored);
}

ConnectTestProxy::ConnectTestProxy() : ConnectTestProxy(Options{}) {}

ConnectTestProxy::ConnectTestProxy(Options options) : m_impl(std::make_shared<Impl>(std::move(options))) {}

ConnectTestProxy::~ConnectTestProxy() { Stop(); }

uint16_t ConnectTestProxy::Port() const { return m_impl->m_port; }

std::string ConnectTestProxy::Address() const { return LoopbackAddress(m_impl->m_options.family); }

uint16_t ConnectTestProxy::EchoPort() const { return m_impl->m_echo.Port(); }

std::vector<HttpTestRequest> ConnectTestProxy::AccessLog() const {
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->m_log;
}

std::string ConnectTestProxy::FormatAccessLog() const {
    std::string text;
    for (const auto& request : AccessLog()) {
        text += request.Format();
    }
    return text;
}

void ConnectTestProxy::PrintAccessLog(const std::string& title) const { PrintAccessLog(std::cout, title); }

void ConnectTestProxy::PrintAccessLog(std::ostream& out, const std::string& title) const {
    out << "--- access log of proxy " << Address() << ":" << Port()
        << (title.empty() ? "" : " (" + title + ")") << " ---\n"
        << FormatAccessLog() << "--- end of access log ---" << std::endl;
}

std::size_t ConnectTestProxy::AcceptedConnections() const { return m_impl->m_accepted.load(); }

std::size_t ConnectTestProxy::TunnelsOpened() const { return m_impl->m_tunnels.load(); }

void ConnectTestProxy::Stop() { m_impl->Stop(); }

}  // namespace fltest::peers
