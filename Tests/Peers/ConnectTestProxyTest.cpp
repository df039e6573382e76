#include <gtest/gtest.h>

#include <boost/asio/error.hpp>
#include <string>

#include "Peers/ConnectTestProxy.h"
#include "Peers/PeerTestClient.h"
#include "Peers/TcpEchoServer.h"

namespace fltest::peers {
namespace {

std::string Connect(const std::string& credentials = {}) {
    std::string request = "CONNECT service.invalid:443 HTTP/1.1\r\nHost: service.invalid:443\r\n";
    if (!credentials.empty()) {
        request += "Proxy-Authorization: Basic " + credentials + "\r\n";
    }
    return request + "\r\n";
}

TEST(PeersConnectProxy, TunnelsToItsEchoServer) {
    ConnectTestProxy proxy;
    PeerTestClient client(LoopbackFamily::IPv4, proxy.Port());
    // Tunnel bytes sent together with the request must not be lost.
    client.Send(Connect() + "early ");
    const auto answer = client.ReadResponse();
    EXPECT_EQ(answer.status, 200);
    client.Send("bytes");
    EXPECT_EQ(client.ReadExactly(11), "early bytes");
    EXPECT_EQ(proxy.TunnelsOpened(), 1u);

    const auto log = proxy.AccessLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "CONNECT");
    EXPECT_EQ(log[0].target, "service.invalid:443");
    proxy.PrintAccessLog("tunnel");
}

TEST(PeersConnectProxy, ChallengesUntilTheRightCredentialsArrive) {
    ConnectTestProxy::Options options;
    options.requiredUser = "user";
    options.requiredPassword = "pass";
    ConnectTestProxy proxy(options);
    PeerTestClient client(LoopbackFamily::IPv4, proxy.Port());

    client.Send(Connect());
    auto answer = client.ReadResponse();
    EXPECT_EQ(answer.status, 407);
    EXPECT_EQ(answer.Header("Proxy-Authenticate"), "Basic realm=\"test proxy\"");

    client.Send(Connect("dXNlcjp3cm9uZw=="));  // user:wrong
    EXPECT_EQ(client.ReadResponse().status, 407);

    // The challenge keeps the connection, so the client answers on it.
    client.Send(Connect("dXNlcjpwYXNz"));  // user:pass
    EXPECT_EQ(client.ReadResponse().status, 200);
    client.Send("ping");
    EXPECT_EQ(client.ReadExactly(4), "ping");
    EXPECT_EQ(proxy.AcceptedConnections(), 1u);
    EXPECT_EQ(proxy.TunnelsOpened(), 1u);
}

TEST(PeersConnectProxy, RefusesWhatItDoesNotServe) {
    ConnectTestProxy::Options options;
    options.alwaysChallenge = true;
    options.requiredUser = "user";
    options.requiredPassword = "pass";
    ConnectTestProxy proxy(options);
    PeerTestClient client(LoopbackFamily::IPv4, proxy.Port());
    client.Send(Connect("dXNlcjpwYXNz"));
    EXPECT_EQ(client.ReadResponse().status, 407);

    client.Send("GET http://service.invalid/ HTTP/1.1\r\nHost: service.invalid\r\n\r\n");
    EXPECT_EQ(client.ReadResponse().status, 405);
    EXPECT_EQ(client.ReadToEnd().second, boost::asio::error::eof);
    EXPECT_EQ(proxy.TunnelsOpened(), 0u);
}

TEST(PeersConnectProxy, EchoServerWritesBackAndCountsConnections) {
    TcpEchoServer echo;
    PeerTestClient first(LoopbackFamily::IPv4, echo.Port());
    first.Send("abc");
    EXPECT_EQ(first.ReadExactly(3), "abc");
    PeerTestClient second(LoopbackFamily::IPv4, echo.Port());
    second.Send("d");
    EXPECT_EQ(second.ReadExactly(1), "d");
    EXPECT_EQ(echo.AcceptedConnections(), 2u);
    echo.Stop();
    EXPECT_TRUE(first.ReadToEnd().second);
}

}  // namespace
}  // namespace fltest::peers
