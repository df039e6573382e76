#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Peers/HttpTestRequest.h"
#include "Peers/HttpTestResponse.h"
#include "Peers/LoopbackFamily.h"
#include "Peers/TlsServerConfig.h"

namespace fltest::peers {

// A scripted HTTP/1.1 server on a loopback address and an ephemeral port, for tests of HTTP clients.
//
// It runs on its own I/O context and thread (never the client's), keeps connections alive between requests,
// answers each request by the route registered for its path (the target without the query), and keeps an
// access log of every request. Requests with "Expect: 100-continue" get an interim "100 Continue" before the
// body is read. Unknown paths get 404. With a TlsServerConfig it serves HTTPS instead.
//
// Routes may be changed while the server runs; handlers run on the server's thread.
class HttpTestServer {
public:
    using Handler = std::function<HttpTestResponse(const HttpTestRequest&)>;

    struct Options {
        LoopbackFamily family = LoopbackFamily::IPv4;
        std::optional<TlsServerConfig> tls;
        // Write each access-log entry to standard output as it arrives (for the runnable peer program).
        bool echoAccessLog = false;
    };

    HttpTestServer();
    explicit HttpTestServer(Options options);
    // Stops the server (see Stop).
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Answers requests for `path` with a fixed response, or with what `handler` returns.
    void Route(const std::string& path, HttpTestResponse response);
    void Route(const std::string& path, Handler handler);
    // Answers requests for paths without a route (404 "not found" unless set).
    void SetDefault(Handler handler);

    // Registers a chain of `redirects` redirects that starts at the returned path and ends at `finalPath`:
    // prefix + "/1" -> prefix + "/2" -> ... -> prefix + "/<redirects>" -> finalPath (302, relative
    // Location). Route finalPath yourself.
    std::string AddRedirectChain(const std::string& prefix, int redirects, const std::string& finalPath);

    uint16_t Port() const;
    bool IsTls() const;
    // "127.0.0.1" or "[::1]".
    std::string UrlHost() const;
    // "http://127.0.0.1:<port>" + path ("https://..." with TLS). path should start with "/".
    std::string Url(const std::string& path) const;

    // Every request received so far, in arrival order.
    std::vector<HttpTestRequest> AccessLog() const;
    // The last request received for `path`, if any.
    std::optional<HttpTestRequest> LastRequestFor(const std::string& path) const;
    // The access log as text, one block per request (HttpTestRequest::Format).
    std::string FormatAccessLog() const;
    // Writes FormatAccessLog under a title line to `out` (std::cout by default), so `ctest -V` shows it.
    void PrintAccessLog(const std::string& title = {}) const;
    void PrintAccessLog(std::ostream& out, const std::string& title) const;
    void ClearAccessLog();

    // Number of TCP connections accepted so far (tells connection reuse apart from new connections).
    std::size_t AcceptedConnections() const;

    // Closes the listener and every open connection and joins the thread. Idempotent; not to be called from
    // a handler (it runs on the thread being joined).
    void Stop();

private:
    class Impl;
    std::shared_ptr<Impl> m_impl;
};

}  // namespace fltest::peers
