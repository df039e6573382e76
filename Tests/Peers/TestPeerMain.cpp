// Runs the loopback test peers by hand: prints where they listen and serves until interrupted, echoing
// every request it receives. Useful to poke at the peers with a command-line client.

#include <pthread.h>

#include <csignal>
#include <iostream>

#include "Peers/ConnectTestProxy.h"
#include "Peers/HttpTestServer.h"
#include "Peers/TestCertificateAuthority.h"

namespace {

using namespace fltest::peers;

HttpTestServer::Options ServerOptions(std::optional<TlsServerConfig> tls) {
    HttpTestServer::Options options;
    options.tls = std::move(tls);
    options.echoAccessLog = true;
    return options;
}

void AddDemoRoutes(HttpTestServer& server) {
    server.Route("/", HttpTestResponse::Ok("hello from the test peer\n"));
    server.Route("/slow",
                 HttpTestResponse::Slow(std::string(64, '.') + "\n", 8, std::chrono::milliseconds(250)));
    server.Route("/reset", HttpTestResponse::Reset());
    server.Route("/echo", [](const HttpTestRequest& request) { return HttpTestResponse::Ok(request.body); });
    server.AddRedirectChain("/redirect", 3, "/");
}

}  // namespace

int main() {
    // Block the stop signals before the peers start their threads, so that only sigwait below sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        TestCertificateAuthority ca;
        const auto client = ca.MakeClientIdentity("client", "client password");

        HttpTestServer http(ServerOptions(std::nullopt));
        HttpTestServer https(ServerOptions(ca.ServerConfig()));
        HttpTestServer mutualTls(ServerOptions(ca.ServerConfig(true)));
        for (HttpTestServer* server : {&http, &https, &mutualTls}) {
            AddDemoRoutes(*server);
        }
        ConnectTestProxy::Options proxyOptions;
        proxyOptions.echoAccessLog = true;
        ConnectTestProxy proxy(proxyOptions);
        ConnectTestProxy::Options authOptions;
        authOptions.requiredUser = "user";
        authOptions.requiredPassword = "pass";
        authOptions.echoAccessLog = true;
        ConnectTestProxy authProxy(authOptions);

        std::cout << "HTTP server:                 " << http.Url("/") << "\n"
                  << "HTTPS server:                " << https.Url("/") << "\n"
                  << "HTTPS, client cert required: " << mutualTls.Url("/") << "\n"
                  << "  paths: / /slow /reset /echo /redirect/1 (3 redirects to /)\n"
                  << "CONNECT proxy:               " << proxy.Address() << ":" << proxy.Port()
                  << " (tunnels to echo port " << proxy.EchoPort() << ")\n"
                  << "CONNECT proxy, user:pass:    " << authProxy.Address() << ":" << authProxy.Port() << "\n"
                  << "test CA:                     " << ca.CaFile() << "\n"
                  << "client certificate:          " << client.certificateFile << "\n"
                  << "client key:                  " << client.keyFile << " (password \"" << client.password
                  << "\")\n"
                  << "Serving until interrupted (Ctrl-C)." << std::endl;

        int received = 0;
        sigwait(&signals, &received);
        std::cout << "Stopping." << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "fl-test-peer: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
