// Transfers through CurlEasy and CurlMultiShared on the shared I/O service, against the loopback peers.

#include <gtest/gtest.h>

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Curl/CurlEasy.h"
#include "Core/Http/Curl/CurlMultiShared.h"
#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/HttpRequestData.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Peers/ConnectTestProxy.h"
#include "Peers/HttpTestServer.h"
#include "Peers/TestCertificateAuthority.h"
#include "RecordingHandlers.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhttp::CurlEasy;
using flhttp::CurlMultiShared;
using flhttp::HttpMethod;
using flhttp::HttpRequestData;
using flhttp::RequestParameters;
using fltest::peers::HttpTestResponse;
using fltest::peers::HttpTestServer;

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Corvane)";

// What one transfer left behind, read inside CurlFinished as a request would.
struct Outcome {
    bool setupSucceeded = false;
    CURLcode result = CURLE_OK;
    std::string body;
    std::vector<std::string> headerLines;
    std::optional<int32_t> responseCode;
    std::optional<int32_t> connectCode;
    std::optional<uint64_t> downloaded;
    std::optional<uint64_t> uploaded;
    CURL* handle = nullptr;
    bool handlePooledAfterRelease = false;
    bool allOnStrand = false;
    std::optional<boost::asio::ip::tcp::socket> connectSocket;
    bool privateMultiKeptHandles = true;
};

class HttpCurlTransferTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_strand = std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService());
        m_multi = CurlMultiShared::Create(m_strand);
        m_parameters = flhttp::InitRequestParametersForDownload(false, false, std::nullopt);
    }

    void TearDown() override {
        m_multi.reset();
        fltest::CoreRuntime::TearDown();
    }

    // Sets the transfer up on the strand and waits for CurlFinished. A Connect runs on a private multi and
    // has its socket taken out inside CurlFinished.
    Outcome Run(const HttpRequestData& data, std::string requestBody = {}) {
        const bool connect = data.Method() == HttpMethod::Connect;
        fltest::RecordingHandlers handlers(m_strand);
        handlers.requestBody = std::move(requestBody);
        std::unique_ptr<CurlEasy> easy;
        Outcome outcome;
        handlers.onFinished = [&](CURLcode result) {
            outcome.responseCode = easy->GetResponseCode();
            outcome.connectCode = easy->GetConnectCode();
            outcome.downloaded = easy->GetDownloadSize();
            outcome.uploaded = easy->GetUploadSize();
            outcome.handle = easy->GetHandle();
            if (connect && result == CURLE_OK) {
                const std::shared_ptr<CurlMultiShared> privateMulti = easy->GetMulti();
                outcome.connectSocket = easy->ExtractConnectSocket();
                outcome.privateMultiKeptHandles = privateMulti->HasHandles();
            }
            easy->ClearHandlers();
            const std::shared_ptr<CurlMultiShared> multi = easy->GetMulti();
            easy.reset();
            outcome.handlePooledAfterRelease = multi && multi->IsPooled(outcome.handle);
        };
        std::future<CURLcode> finished = handlers.Finished();
        std::promise<bool> setUp;
        m_strand->Post([&] {
            easy = connect ? std::make_unique<CurlEasy>(&handlers, m_strand)
                           : std::make_unique<CurlEasy>(&handlers, m_multi);
            const bool succeeded = easy->Setup(m_parameters, m_parameters.Transfer(), data);
            if (!succeeded) easy.reset();
            setUp.set_value(succeeded);
        });
        outcome.setupSucceeded = setUp.get_future().get();
        if (!outcome.setupSucceeded) return outcome;
        outcome.result = finished.get();
        // CurlFinished has returned once the strand runs this.
        std::promise<void> drained;
        m_strand->Post([&] { drained.set_value(); });
        drained.get_future().get();
        outcome.body = handlers.body;
        outcome.headerLines = handlers.headerLines;
        outcome.allOnStrand = handlers.allOnStrand;
        return outcome;
    }

    Outcome Get(const std::string& url) { return Run(HttpRequestData(HttpMethod::Get, url, {})); }

    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    std::shared_ptr<CurlMultiShared> m_multi;
    RequestParameters m_parameters;
};

TEST_F(HttpCurlTransferTest, GetCompletesWithTheBodyOnTheStrand) {
    HttpTestServer server;
    server.Route("/hello", HttpTestResponse::Ok("hello world"));
    const Outcome outcome = Get(server.Url("/hello"));
    server.PrintAccessLog("GET through CurlEasy");

    ASSERT_TRUE(outcome.setupSucceeded);
    EXPECT_EQ(outcome.result, CURLE_OK);
    EXPECT_EQ(outcome.body, "hello world");
    EXPECT_EQ(outcome.responseCode, 200);
    EXPECT_EQ(outcome.downloaded, 11u);
    EXPECT_EQ(outcome.uploaded, 0u);
    EXPECT_TRUE(outcome.allOnStrand);
    ASSERT_FALSE(outcome.headerLines.empty());
    EXPECT_EQ(outcome.headerLines.front().rfind("HTTP/1.1 200", 0), 0u);

    const auto request = server.LastRequestFor("/hello");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->Header("User-Agent"), kUserAgent);
    EXPECT_FALSE(request->HasHeader("Expect"));
}

TEST_F(HttpCurlTransferTest, PostSendsTheBodyWithoutExpect) {
    HttpTestServer server;
    server.Route("/post", [](const fltest::peers::HttpTestRequest& request) {
        return HttpTestResponse::Ok("got " + request.body);
    });
    const std::string body = "payload=1";
    const Outcome outcome = Run(HttpRequestData(HttpMethod::Post, server.Url("/post"),
                                                {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                body.data(), body.size()));
    server.PrintAccessLog("POST through CurlEasy");

    EXPECT_EQ(outcome.result, CURLE_OK);
    EXPECT_EQ(outcome.body, "got payload=1");
    EXPECT_EQ(outcome.uploaded, body.size());
    const auto request = server.LastRequestFor("/post");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->body, body);
    EXPECT_EQ(request->Header("User-Agent"), kUserAgent);
    EXPECT_FALSE(request->HasHeader("Expect"));
}

TEST_F(HttpCurlTransferTest, StreamedAndInMemoryBodiesUseTheirMethods) {
    HttpTestServer server;
    server.Route("/put", HttpTestResponse::Status(204));
    server.Route("/delete", HttpTestResponse::Status(204));

    Outcome outcome =
        Run(HttpRequestData(HttpMethod::Put, server.Url("/put"), {}, HttpRequestData::StreamedBody{8}),
            "streamed");
    EXPECT_EQ(outcome.result, CURLE_OK);
    EXPECT_EQ(outcome.responseCode, 204);
    auto request = server.LastRequestFor("/put");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "PUT");
    EXPECT_EQ(request->body, "streamed");

    const std::string memory = "in memory";
    outcome = Run(HttpRequestData(HttpMethod::Put, server.Url("/put"), {}, memory.data(), memory.size()));
    EXPECT_EQ(outcome.result, CURLE_OK);
    request = server.LastRequestFor("/put");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "PUT");
    EXPECT_EQ(request->body, memory);

    outcome = Run(HttpRequestData(HttpMethod::Post, server.Url("/put"), {}, HttpRequestData::StreamedBody{8}),
                  "streamed");
    EXPECT_EQ(outcome.result, CURLE_OK);
    request = server.LastRequestFor("/put");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->body, "streamed");

    outcome = Run(HttpRequestData(HttpMethod::Delete, server.Url("/delete"), {}));
    EXPECT_EQ(outcome.result, CURLE_OK);
    request = server.LastRequestFor("/delete");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "DELETE");
}

TEST_F(HttpCurlTransferTest, ConnectionsAndEasyHandlesAreReused) {
    HttpTestServer server;
    server.Route("/a", HttpTestResponse::Ok("a"));
    const Outcome first = Get(server.Url("/a"));
    ASSERT_EQ(first.result, CURLE_OK);
    EXPECT_TRUE(first.handlePooledAfterRelease);
    const Outcome second = Get(server.Url("/a"));
    ASSERT_EQ(second.result, CURLE_OK);
    EXPECT_EQ(second.handle, first.handle) << "the second transfer takes the pooled handle";
    EXPECT_EQ(server.AcceptedConnections(), 1u);

    HttpTestServer closing;
    closing.Route("/a", HttpTestResponse::Ok("a"));
    m_parameters.forbidReuse = true;
    ASSERT_EQ(Get(closing.Url("/a")).result, CURLE_OK);
    ASSERT_EQ(Get(closing.Url("/a")).result, CURLE_OK);
    EXPECT_EQ(closing.AcceptedConnections(), 2u);
}

TEST_F(HttpCurlTransferTest, RedirectsFollowTheLimit) {
    HttpTestServer server;
    server.Route("/final", HttpTestResponse::Ok("final"));
    const std::string start = server.AddRedirectChain("/r", 4, "/final");

    m_parameters.maxRedirects = 0;
    Outcome outcome = Get(server.Url(start));
    EXPECT_EQ(outcome.result, CURLE_OK) << "a redirect that is not followed is an answer";
    EXPECT_EQ(outcome.responseCode, 302);

    m_parameters.maxRedirects = 4;
    outcome = Get(server.Url(start));
    EXPECT_EQ(outcome.result, CURLE_OK);
    EXPECT_EQ(outcome.body, "final");

    m_parameters.maxRedirects = 3;
    outcome = Get(server.Url(start));
    EXPECT_EQ(outcome.result, CURLE_TOO_MANY_REDIRECTS);
    EXPECT_EQ(flhttp::ErrorCodeFromCurlResult(outcome.result), flhttp::ErrorCode::PermanentInternalError);
}

TEST_F(HttpCurlTransferTest, OnlyHttpSchemesAreSpoken) {
    Outcome outcome = Get("file:///etc/hostname");
    ASSERT_TRUE(outcome.setupSucceeded);
    EXPECT_EQ(outcome.result, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_TRUE(outcome.body.empty());

    // Nor may a server redirect there.
    HttpTestServer server;
    server.Route("/local", HttpTestResponse::Redirect("file:///etc/hostname"));
    m_parameters.maxRedirects = 5;
    outcome = Get(server.Url("/local"));
    EXPECT_EQ(outcome.result, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_TRUE(outcome.body.empty());
}

TEST_F(HttpCurlTransferTest, RefusedConnectionReportsTheResult) {
    int port = 0;
    {
        HttpTestServer server;
        port = server.Port();
    }
    m_parameters.connectTimeout = boost::posix_time::seconds(5);
    const Outcome outcome = Get("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(outcome.result, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(flhttp::ErrorCodeFromCurlResult(outcome.result), flhttp::ErrorCode::ConnectionTimeout);
}

TEST_F(HttpCurlTransferTest, HttpsVerifiesAgainstTheGivenCa) {
    fltest::peers::TestCertificateAuthority ca;
    HttpTestServer::Options options;
    options.tls = ca.ServerConfig();
    HttpTestServer server(options);
    server.Route("/secure", HttpTestResponse::Ok("secure"));

    struct Case {
        const char* name;
        std::string caFile;
        bool verifyPeer;
        CURLcode expected;
    };
    const std::vector<Case> cases = {
        {"test CA given", ca.CaFile(), true, CURLE_OK},
        {"system bundle only", "", true, CURLE_PEER_FAILED_VERIFICATION},
        {"verification off", "", false, CURLE_OK},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        m_parameters.caFile = item.caFile;
        m_parameters.verifyPeer = item.verifyPeer;
        const Outcome outcome = Get(server.Url("/secure"));
        EXPECT_EQ(outcome.result, item.expected);
        if (item.expected == CURLE_OK) {
            EXPECT_EQ(outcome.body, "secure");
        } else {
            EXPECT_TRUE(outcome.body.empty());
            EXPECT_EQ(flhttp::ErrorCodeFromCurlResult(outcome.result),
                      flhttp::ErrorCode::PermanentTLSHandshakeError);
        }
    }
}

TEST_F(HttpCurlTransferTest, HttpsPresentsTheClientCertificate) {
    fltest::peers::TestCertificateAuthority ca;
    const auto identity = ca.MakeClientIdentity("client", "key pass phrase");
    HttpTestServer::Options options;
    options.tls = ca.ServerConfig(true);
    HttpTestServer server(options);
    server.Route("/mutual", HttpTestResponse::Ok("mutual"));
    m_parameters.caFile = ca.CaFile();

    const Outcome without = Get(server.Url("/mutual"));
    EXPECT_NE(without.result, CURLE_OK);

    m_parameters.clientCertificateFile = identity.certificateFile;
    m_parameters.clientKeyFile = identity.keyFile;
    m_parameters.clientKeyPassword = identity.password;
    fltest::LogCapture log;
    m_parameters.verboseLogging = true;
    const Outcome with = Get(server.Url("/mutual"));
    EXPECT_EQ(with.result, CURLE_OK);
    EXPECT_EQ(with.body, "mutual");
    EXPECT_TRUE(log.Contains(L"curl debug")) << "verbose logging reaches the log";
    EXPECT_EQ(log.Text().find(identity.password), std::string::npos);
}

TEST_F(HttpCurlTransferTest, VerboseLogHidesCredentials) {
    HttpTestServer server;
    server.Route("/auth", HttpTestResponse::Ok("ok"));
    fltest::LogCapture log;
    m_parameters.verboseLogging = true;
    const Outcome outcome = Run(
        HttpRequestData(HttpMethod::Get, server.Url("/auth"), {{"Authorization", "Bearer s3cr3t-t0ken"}}));
    ASSERT_EQ(outcome.result, CURLE_OK);
    EXPECT_EQ(server.LastRequestFor("/auth")->Header("Authorization"), "Bearer s3cr3t-t0ken");
    EXPECT_TRUE(log.Contains(LogLevelVerbose, L"curl debug header out: GET /auth HTTP/1.1")) << log.Text();
    EXPECT_TRUE(log.Contains(L"Authorization:"));
    EXPECT_EQ(log.Text().find("s3cr3t-t0ken"), std::string::npos) << log.Text();
}

TEST_F(HttpCurlTransferTest, GetOverIPv6Loopback) {
    if (!fltest::peers::IPv6LoopbackAvailable()) GTEST_SKIP() << "no IPv6 loopback on this machine";
    HttpTestServer::Options options;
    options.family = fltest::peers::LoopbackFamily::IPv6;
    HttpTestServer server(options);
    server.Route("/six", HttpTestResponse::Ok("six"));
    const Outcome outcome = Get(server.Url("/six"));
    EXPECT_EQ(outcome.result, CURLE_OK);
    EXPECT_EQ(outcome.body, "six");
    EXPECT_TRUE(outcome.allOnStrand);
}

TEST_F(HttpCurlTransferTest, ConnectOnlyHandsOutTheTunnelSocket) {
    fltest::peers::ConnectTestProxy proxy;
    m_parameters.proxy = flhelper::ProxyOptions(flstd::Utf8ToWide(proxy.Address()), proxy.Port());
    Outcome outcome = Run(HttpRequestData(HttpMethod::Connect, "tunnel.test:443", {}));
    proxy.PrintAccessLog("CONNECT through CurlEasy");

    ASSERT_EQ(outcome.result, CURLE_OK);
    EXPECT_EQ(outcome.connectCode, 200);
    EXPECT_FALSE(outcome.privateMultiKeptHandles);
    ASSERT_TRUE(outcome.connectSocket.has_value());
    ASSERT_TRUE(outcome.connectSocket->is_open());
    const auto log = proxy.AccessLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().method, "CONNECT");
    EXPECT_EQ(log.back().target, "tunnel.test:443");

    // The tunnel is alive: the proxy's echo upstream sends the bytes back.
    const std::string message = "ping through the tunnel";
    boost::asio::write(*outcome.connectSocket, boost::asio::buffer(message));
    std::string echoed(message.size(), '\0');
    boost::asio::read(*outcome.connectSocket, boost::asio::buffer(echoed));
    EXPECT_EQ(echoed, message);
    outcome.connectSocket->close();
}

TEST_F(HttpCurlTransferTest, ConnectRefusedByTheProxyGivesNoSocket) {
    fltest::peers::ConnectTestProxy::Options options;
    options.alwaysChallenge = true;
    fltest::peers::ConnectTestProxy proxy(options);
    m_parameters.proxy = flhelper::ProxyOptions(flstd::Utf8ToWide(proxy.Address()), proxy.Port());
    const Outcome outcome = Run(HttpRequestData(HttpMethod::Connect, "tunnel.test:443", {}));
    EXPECT_NE(outcome.result, CURLE_OK);
    EXPECT_EQ(outcome.connectCode, 407);
    EXPECT_FALSE(outcome.connectSocket.has_value());
}

TEST_F(HttpCurlTransferTest, ReleasingTheMultiRightAfterATransferLeaksNothing) {
    HttpTestServer server;
    server.Route("/a", HttpTestResponse::Ok("a"));
    ASSERT_EQ(Get(server.Url("/a")).result, CURLE_OK);
    // The cached connection, the pooled handle and the share handle go with the posted destruction, which the
    // service runs before it stops; LeakSanitizer checks the rest.
    m_multi.reset();
    flasyncwrapper::StopGlobalIOService();
}

}  // namespace
