#include "Peers/HttpTestServer.h"

// clang-format off
// Boost 1.74's awaitable uses std::exchange without including <utility> itself.
#include <utility>
// clang-format on

#include <openssl/ssl.h>

#include <atomic>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <iostream>
#include <map>
#include <mutex>
#include <type_traits>
#include <utility>

#include "Peers/HttpMessageReader.h"
#include "Peers/PeerIoThread.h"

namespace fltest::peers {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

using PlainStream = tcp::socket;
using TlsStream = asio::ssl::stream<tcp::socket>;

const char* ReasonPhrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 206:
            return "Partial Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 304:
            return "Not Modified";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 407:
            return "Proxy Authentication Required";
        case 408:
            return "Request Timeout";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

bool HasHeader(const std::vector<std::pair<std::string, std::string>>& headers, std::string_view name) {
    for (const auto& header : headers) {
        if (boost::algorithm::iequals(header.first, name)) {
            return true;
        }
    }
    return false;
}

// Statuses whose answers never carry a body (and so no Content-Length of their own).
bool StatusWithoutBody(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

std::string BuildHead(const HttpTestResponse& response, bool closeAfter) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " +
                       (response.reason.empty() ? ReasonPhrase(response.status) : response.reason) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
    }
    if (!StatusWithoutBody(response.status) && !HasHeader(response.headers, "Content-Length") &&
        !HasHeader(response.headers, "Transfer-Encoding")) {
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    if (closeAfter && !HasHeader(response.headers, "Connection")) {
        head += "Connection: close\r\n";
    }
    head += "\r\n";
    return head;
}

// Closing with a zero linger time makes the kernel send RST instead of FIN.
void ResetConnection(tcp::socket::lowest_layer_type& socket) {
    boost::system::error_code ignored;
    socket.set_option(asio::socket_base::linger(true, 0), ignored);
    socket.close(ignored);
}

void CloseConnection(tcp::socket::lowest_layer_type& socket) {
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

template <class Stream>
struct Connection {
    template <class... Args>
    explicit Connection(asio::io_context& io, Args&&... args)
        : stream(std::forward<Args>(args)...), timer(io) {}

    tcp::socket::lowest_layer_type& Socket() { return stream.lowest_layer(); }

    Stream stream;
    asio::steady_timer timer;
};

}  // namespace

class HttpTestServer::Impl {
public:
    explicit Impl(Options options);
    ~Impl() { Stop(); }

    void Stop();
    HttpTestResponse Answer(const HttpTestRequest& request);
    void Record(const HttpTestRequest& request);

    Options m_options;
    // Declared before the I/O thread so that it outlives every TLS stream.
    std::optional<asio::ssl::context> m_ssl;
    PeerIoThread m_thread;
    tcp::acceptor m_acceptor{m_thread.Context()};
    uint16_t m_port = 0;
    std::atomic<std::size_t> m_accepted{0};

    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
    Handler m_default;
    std::vector<HttpTestRequest> m_log;

private:
    asio::awaitable<void> AcceptLoop();
    template <class Stream>
    asio::awaitable<void> Serve(std::shared_ptr<Connection<Stream>> connection, std::size_t id);
    template <class Stream>
    asio::awaitable<void> ServeRequests(Connection<Stream>& connection, std::size_t id);

    // Used on the peer's thread only.
    std::map<std::size_t, std::function<void()>> m_closers;
    bool m_stopping = false;
};

HttpTestServer::Impl::Impl(Options options) : m_options(std::move(options)) {
    if (m_options.tls) {
        m_ssl.emplace(asio::ssl::context::tls_server);
        m_ssl->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                           asio::ssl::context::no_sslv3);
        m_ssl->use_certificate_chain_file(m_options.tls->certificateFile);
        m_ssl->use_private_key_file(m_options.tls->keyFile, asio::ssl::context::pem);
        // Clients that resume sessions (a shared session cache) need a session id context, or the
        // handshake fails when a client certificate is verified.
        static const unsigned char kSessionContext[] = "fltest-peer";
        SSL_CTX_set_session_id_context(m_ssl->native_handle(), kSessionContext, sizeof(kSessionContext) - 1);
        if (!m_options.tls->clientCaFile.empty()) {
            m_ssl->load_verify_file(m_options.tls->clientCaFile);
            m_ssl->set_verify_mode(asio::ssl::verify_peer | asio::ssl::verify_fail_if_no_peer_cert);
        }
    }
    m_default = [](const HttpTestRequest&) { return HttpTestResponse::Status(404, "not found"); };

    const tcp::endpoint endpoint(asio::ip::make_address(LoopbackAddress(m_options.family)), 0);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen();
    m_port = m_acceptor.local_endpoint().port();

    asio::co_spawn(m_thread.Context(), AcceptLoop(), asio::detached);
    m_thread.Start();
}

void HttpTestServer::Impl::Stop() {
    m_thread.Stop([this] {
        m_stopping = true;
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        for (auto& [id, close] : m_closers) {
            close();
        }
    });
}

asio::awaitable<void> HttpTestServer::Impl::AcceptLoop() {
    for (;;) {
        tcp::socket socket(m_thread.Context());
        boost::system::error_code error;
        try {
            co_await m_acceptor.async_accept(socket, asio::use_awaitable);
        } catch (const boost::system::system_error& e) {
            error = e.code();
        }
        if (m_stopping || !m_acceptor.is_open()) {
            co_return;
        }
        if (error) {
            continue;
        }
        const std::size_t id = ++m_accepted;
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        if (m_ssl) {
            auto connection =
                std::make_shared<Connection<TlsStream>>(m_thread.Context(), std::move(socket), *m_ssl);
            asio::co_spawn(m_thread.Context(), Serve(std::move(connection), id), asio::detached);
        } else {
            auto connection =
                std::make_shared<Connection<PlainStream>>(m_thread.Context(), std::move(socket));
            asio::co_spawn(m_thread.Context(), Serve(std::move(connection), id), asio::detached);
        }
    }
}

template <class Stream>
asio::awaitable<void> HttpTestServer::Impl::Serve(std::shared_ptr<Connection<Stream>> connection,
                                                  std::size_t id) {
    if (m_stopping) {
        CloseConnection(connection->Socket());
        co_return;
    }
    m_closers[id] = [connection] {
        boost::system::error_code ignored;
        connection->Socket().close(ignored);
        connection->timer.cancel();
    };
    try {
        co_await ServeRequests(*connection, id);
    } catch (const boost::system::system_error&) {
        // The client went away or reset: nothing to serve any more.
    } catch (const std::exception& e) {
        std::cerr << "test HTTP peer: dropping connection " << id << ": " << e.what() << std::endl;
    }
    CloseConnection(connection->Socket());
    m_closers.erase(id);
}

template <class Stream>
asio::awaitable<void> HttpTestServer::Impl::ServeRequests(Connection<Stream>& connection, std::size_t id) {
    if constexpr (std::is_same_v<Stream, TlsStream>) {
        co_await connection.stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
    }
    HttpMessageReader reader;
    for (;;) {
        HttpTestRequest request;
        request.connection = id;
        if (!co_await reader.ReadHead(connection.stream, request)) {
            co_return;
        }
        const auto expect = request.Header("Expect");
        if (expect && boost::algorithm::iequals(*expect, "100-continue")) {
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            co_await asio::async_write(connection.stream, asio::buffer(kContinue), asio::use_awaitable);
        }
        co_await reader.ReadBody(connection.stream, request);
        Record(request);
        const HttpTestResponse response = Answer(request);

        if (response.kind == HttpTestResponse::Kind::ResetBeforeResponse) {
            ResetConnection(connection.Socket());
            co_return;
        }
        if (response.kind == HttpTestResponse::Kind::CloseWithoutResponse) {
            co_return;
        }
        const auto connectionHeader = request.Header("Connection");
        const bool closeAfter = response.closeAfter || request.version == "HTTP/1.0" ||
                                (connectionHeader && boost::algorithm::iequals(*connectionHeader, "close"));
        const std::string head = BuildHead(response, closeAfter);
        const std::string body = request.method == "HEAD" ? std::string() : response.body;

        if (response.kind == HttpTestResponse::Kind::ResetMidBody) {
            const std::string partial = head + body.substr(0, body.size() / 2);
            co_await asio::async_write(connection.stream, asio::buffer(partial), asio::use_awaitable);
            ResetConnection(connection.Socket());
            co_return;
        }

        co_await asio::async_write(connection.stream, asio::buffer(head), asio::use_awaitable);
        if (response.chunkSize == 0) {
            co_await asio::async_write(connection.stream, asio::buffer(body), asio::use_awaitable);
        } else {
            for (std::size_t offset = 0; offset < body.size(); offset += response.chunkSize) {
                if (offset != 0) {
                    connection.timer.expires_after(response.chunkDelay);
                    co_await connection.timer.async_wait(asio::use_awaitable);
                }
                const std::size_t size = std::min(response.chunkSize, body.size() - offset);
                co_await asio::async_write(connection.stream, asio::buffer(body.data() + offset, size),
                                           asio::use_awaitable);
            }
        }
        if (closeAfter) {
            co_return;
        }
    }
}

HttpTestResponse HttpTestServer::Impl::Answer(const HttpTestRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        const auto route = m_routes.find(request.Path());
        handler = route != m_routes.end() ? route->second : m_default;
    }
    try {
        return handler(request);
    } catch (const std::exception& e) {
        return HttpTestResponse::Status(500, std::string("handler failed: ") + e.what());
    }
}

void HttpTestServer::Impl::Record(const HttpTestRequest& request) {
    std::lock_guard lock(m_mutex);
    m_log.push_back(request);
    if (m_options.echoAccessLog) {
        std::cout << (m_ssl ? "[https :" : "[http :") << m_port << "] " << request.Format() << std::flush;
    }
}

HttpTestServer::HttpTestServer() : HttpTestServer(Options{}) {}

HttpTestServer::HttpTestServer(Options options) : m_impl(std::make_shared<Impl>(std::move(options))) {}

HttpTestServer::~HttpTestServer() { Stop(); }

void HttpTestServer::Route(const std::string& path, HttpTestResponse response) {
    Route(path, [response = std::move(response)](const HttpTestRequest&) { return response; });
}

void HttpTestServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(m_impl->m_mutex);
    m_impl->m_routes[path] = std::move(handler);
}

void HttpTestServer::SetDefault(Handler handler) {
    std::lock_guard lock(m_impl->m_mutex);
    m_impl->m_default = std::move(handler);
}

std::string HttpTestServer::AddRedirectChain(const std::string& prefix, int redirects,
                                             const std::string& finalPath) {
    if (redirects <= 0) {
        return finalPath;
    }
    for (int hop = 1; hop <= redirects; ++hop) {
        const std::string next = hop < redirects ? prefix + "/" + std::to_string(hop + 1) : finalPath;
        Route(prefix + "/" + std::to_string(hop), HttpTestResponse::Redirect(next));
    }
    return prefix + "/1";
}

uint16_t HttpTestServer::Port() const { return m_impl->m_port; }

bool HttpTestServer::IsTls() const { return m_impl->m_ssl.has_value(); }

std::string HttpTestServer::UrlHost() const { return LoopbackUrlHost(m_impl->m_options.family); }

std::string HttpTestServer::Url(const std::string& path) const {
    return std::string(IsTls() ? "https://" : "http://") + UrlHost() + ":" + std::to_string(Port()) + path;
}

std::vector<HttpTestRequest> HttpTestServer::AccessLog() const {
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->m_log;
}

std::optional<HttpTestRequest> HttpTestServer::LastRequestFor(const std::string& path) const {
    std::lock_guard lock(m_impl->m_mutex);
    for (auto it = m_impl->m_log.rbegin(); it != m_impl->m_log.rend(); ++it) {
        if (it->Path() == path) {
            return *it;
        }
    }
    return std::nullopt;
}

std::string HttpTestServer::FormatAccessLog() const {
    std::string text;
    for (const auto& request : AccessLog()) {
        text += request.Format();
    }
    return text;
}

void HttpTestServer::PrintAccessLog(const std::string& title) const { PrintAccessLog(std::cout, title); }

void HttpTestServer::PrintAccessLog(std::ostream& out, const std::string& title) const {
    out << "--- access log of " << Url("") << (title.empty() ? "" : " (" + title + ")") << " ---\n"
        << FormatAccessLog() << "--- end of access log ---" << std::endl;
}

void HttpTestServer::ClearAccessLog() {
    std::lock_guard lock(m_impl->m_mutex);
    m_impl->m_log.clear();
}

std::size_t HttpTestServer::AcceptedConnections() const { return m_impl->m_accepted.load(); }

void HttpTestServer::Stop() { m_impl->Stop(); }

}  // namespace fltest::peers
