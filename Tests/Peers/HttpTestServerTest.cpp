#include <gtest/gtest.h>

#include <boost/asio/error.hpp>
#include <string>

#include "Peers/HttpTestServer.h"
#include "Peers/PeerTestClient.h"
#include "Peers/TestCertificateAuthority.h"

namespace fltest::peers {
namespace {

std::string Get(const std::string& target, const std::string& extraHeaders = {}) {
    return "GET " + target + " HTTP/1.1\r\nHost: test\r\n" + extraHeaders + "\r\n";
}

TEST(PeersHttpServer, AnswersByPathKeepsConnectionsAliveAndLogsRequests) {
    HttpTestServer server;
    server.Route("/a", HttpTestResponse::Ok("hello"));

    PeerTestClient client(LoopbackFamily::IPv4, server.Port());
    client.Send(Get("/a?x=1", "X-Test: one\r\nauthorization: Basic c2VjcmV0\r\n"));
    const auto first = client.ReadResponse();
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "hello");
    EXPECT_EQ(first.Header("Content-Type"), "text/plain");
    client.Send(Get("/missing"));
    EXPECT_EQ(client.ReadResponse().status, 404);
    EXPECT_EQ(server.AcceptedConnections(), 1u) << "both requests must share one connection";

    PeerTestClient second(LoopbackFamily::IPv4, server.Port());
    second.Send(Get("/a"));
    EXPECT_EQ(second.ReadResponse().body, "hello");
    EXPECT_EQ(server.AcceptedConnections(), 2u);

    const auto log = server.AccessLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].target, "/a?x=1");
    EXPECT_EQ(log[0].Path(), "/a");
    EXPECT_EQ(log[0].Header("x-test"), "one");
    EXPECT_EQ(log[0].connection, 1u);
    EXPECT_EQ(log[1].connection, 1u);
    EXPECT_EQ(log[2].connection, 2u);
    EXPECT_EQ(log[0].Header("Authorization"), "Basic c2VjcmV0");
    const std::string printed = server.FormatAccessLog();
    EXPECT_NE(printed.find("  X-Test: one\n"), std::string::npos);
    EXPECT_NE(printed.find("  authorization: <hidden>\n"), std::string::npos);
    EXPECT_EQ(printed.find("c2VjcmV0"), std::string::npos);
    server.PrintAccessLog("keep-alive");
}

TEST(PeersHttpServer, ReadsBodiesByLengthChunkedAndAfterContinue) {
    HttpTestServer server;
    server.Route("/echo", [](const HttpTestRequest& request) { return HttpTestResponse::Ok(request.body); });
    PeerTestClient client(LoopbackFamily::IPv4, server.Port());

    client.Send("POST /echo HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\n\r\nabcde");
    EXPECT_EQ(client.ReadResponse().body, "abcde");

    client.Send(
        "PUT /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: "
        "chunked\r\n\r\n3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n");
    EXPECT_EQ(client.ReadResponse().body, "abcde");

    // The body is only sent after the interim answer, as a client that waits for it would.
    client.Send("POST /echo HTTP/1.1\r\nHost: t\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
    EXPECT_EQ(client.ReadResponse().status, 100);
    client.Send("hi");
    EXPECT_EQ(client.ReadResponse().body, "hi");

    EXPECT_EQ(server.LastRequestFor("/echo")->body, "hi");
}

TEST(PeersHttpServer, RedirectChainLeadsHopByHopToTheFinalPath) {
    HttpTestServer server;
    server.Route("/final", HttpTestResponse::Ok("done"));
    std::string target = server.AddRedirectChain("/hop", 3, "/final");
    EXPECT_EQ(target, "/hop/1");

    PeerTestClient client(LoopbackFamily::IPv4, server.Port());
    std::vector<std::string> visited;
    for (;;) {
        client.Send(Get(target));
        const auto response = client.ReadResponse();
        visited.push_back(target);
        if (response.status != 302) {
            EXPECT_EQ(response.body, "done");
            break;
        }
        ASSERT_TRUE(response.Header("Location"));
        target = *response.Header("Location");
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"/hop/1", "/hop/2", "/hop/3", "/final"}));
}

TEST(PeersHttpServer, BrokenConnectionsEndAsScripted) {
    struct Case {
        HttpTestResponse::Kind kind;
        boost::system::error_code expectedEnd;
        bool expectsPartialBody;
    };
    const Case cases[] = {
        {HttpTestResponse::Kind::ResetBeforeResponse, boost::asio::error::connection_reset, false},
        {HttpTestResponse::Kind::ResetMidBody, boost::asio::error::connection_reset, true},
        {HttpTestResponse::Kind::CloseWithoutResponse, boost::asio::error::eof, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        HttpTestServer server;
        HttpTestResponse response = HttpTestResponse::Reset(c.kind);
        response.body = std::string(1000, 'x');
        server.Route("/broken", response);
        PeerTestClient client(LoopbackFamily::IPv4, server.Port());
        client.Send(Get("/broken"));
        const auto [data, end] = client.ReadToEnd();
        EXPECT_EQ(end, c.expectedEnd);
        if (c.expectsPartialBody) {
            // What arrives before the reset may be cut short by it, but never holds the whole body.
            EXPECT_EQ(data.find(std::string(1000, 'x')), std::string::npos);
        } else {
            EXPECT_EQ(data, "");
        }
        EXPECT_EQ(server.AccessLog().size(), 1u);
    }
}

TEST(PeersHttpServer, SlowBodyArrivesWholeAndConnectionCloseIsHonoured) {
    HttpTestServer server;
    std::string body;
    for (int i = 0; i < 50; ++i) {
        body += std::to_string(i) + ",";
    }
    HttpTestResponse slow = HttpTestResponse::Slow(body, 7, std::chrono::milliseconds(1));
    slow.closeAfter = true;
    server.Route("/slow", slow);
    PeerTestClient client(LoopbackFamily::IPv4, server.Port());
    client.Send(Get("/slow"));
    const auto response = client.ReadResponse();
    EXPECT_EQ(response.body, body);
    EXPECT_EQ(response.Header("Connection"), "close");
    EXPECT_EQ(client.ReadToEnd().second, boost::asio::error::eof);
}

TEST(PeersHttpServer, MalformedOrFailingInputDoesNotStopTheServer) {
    HttpTestServer server;
    server.Route("/throws",
                 [](const HttpTestRequest&) -> HttpTestResponse { throw std::runtime_error("boom"); });
    server.Route("/ok", HttpTestResponse::Ok("fine"));
    {
        PeerTestClient client(LoopbackFamily::IPv4, server.Port());
        client.Send("garbage\r\n\r\n");
        EXPECT_EQ(client.ReadToEnd().second, boost::asio::error::eof);
    }
    {
        PeerTestClient client(LoopbackFamily::IPv4, server.Port());
        client.Send("POST /ok HTTP/1.1\r\nContent-Length: -5\r\n\r\n");
        EXPECT_EQ(client.ReadToEnd().second, boost::asio::error::eof);
    }
    PeerTestClient client(LoopbackFamily::IPv4, server.Port());
    client.Send(Get("/throws"));
    EXPECT_EQ(client.ReadResponse().status, 500);
    client.Send(Get("/ok"));
    EXPECT_EQ(client.ReadResponse().body, "fine");
}

TEST(PeersHttpServer, StopClosesIdleConnections) {
    HttpTestServer server;
    server.Route("/a", HttpTestResponse::Ok("x"));
    PeerTestClient client(LoopbackFamily::IPv4, server.Port());
    client.Send(Get("/a"));
    client.ReadResponse();
    server.Stop();
    EXPECT_TRUE(client.ReadToEnd().second);
    server.Stop();
}

TEST(PeersHttpServer, ServesOverIPv6LoopbackWhereAvailable) {
    if (!IPv6LoopbackAvailable()) {
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    }
    HttpTestServer::Options options;
    options.family = LoopbackFamily::IPv6;
    HttpTestServer server(options);
    server.Route("/six", HttpTestResponse::Ok("v6"));
    EXPECT_EQ(server.Url("/six"), "http://[::1]:" + std::to_string(server.Port()) + "/six");
    PeerTestClient client(LoopbackFamily::IPv6, server.Port());
    client.Send(Get("/six"));
    EXPECT_EQ(client.ReadResponse().body, "v6");
}

class PeersTls : public ::testing::Test {
protected:
    static HttpTestServer::Options Tls(TlsServerConfig config) {
        HttpTestServer::Options options;
        options.tls = std::move(config);
        return options;
    }
    PeerTestClient::Tls TrustingTestCa() const {
        PeerTestClient::Tls tls;
        tls.caFile = m_ca.CaFile();
        return tls;
    }

    TestCertificateAuthority m_ca;
};

TEST_F(PeersTls, ServesHttpsToClientsThatTrustTheTestCa) {
    HttpTestServer server(Tls(m_ca.ServerConfig()));
    server.Route("/s", HttpTestResponse::Ok("secret"));
    EXPECT_EQ(server.Url("/s").rfind("https://127.0.0.1:", 0), 0u);

    PeerTestClient client(LoopbackFamily::IPv4, server.Port(), TrustingTestCa());
    client.Send(Get("/s"));
    EXPECT_EQ(client.ReadResponse().body, "secret");

    // The CA is made for the test: a client that does not load it cannot verify the server.
    EXPECT_THROW(PeerTestClient(LoopbackFamily::IPv4, server.Port(), PeerTestClient::Tls{}),
                 boost::system::system_error);
}

TEST_F(PeersTls, RequiredClientCertificateIsCheckedAndItsKeyIsEncrypted) {
    HttpTestServer server(Tls(m_ca.ServerConfig(true)));
    server.Route("/s", HttpTestResponse::Ok("for you"));
    const auto identity = m_ca.MakeClientIdentity("alice", "key password");

    PeerTestClient::Tls tls = TrustingTestCa();
    tls.certificateFile = identity.certificateFile;
    tls.keyFile = identity.keyFile;
    tls.keyPassword = identity.password;
    PeerTestClient client(LoopbackFamily::IPv4, server.Port(), tls);
    client.Send(Get("/s"));
    EXPECT_EQ(client.ReadResponse().body, "for you");

    // Without a certificate the server refuses (during the handshake or, with TLS 1.3, on first read).
    EXPECT_ANY_THROW({
        PeerTestClient anonymous(LoopbackFamily::IPv4, server.Port(), TrustingTestCa());
        anonymous.Send(Get("/s"));
        anonymous.ReadResponse();
    });
    EXPECT_EQ(server.AccessLog().size(), 1u);

    // The key cannot be used without its password.
    tls.keyPassword = "wrong";
    EXPECT_ANY_THROW(PeerTestClient(LoopbackFamily::IPv4, server.Port(), tls));
}

}  // namespace
}  // namespace fltest::peers
