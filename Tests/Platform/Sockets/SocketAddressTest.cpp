#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <optional>
#include <string>

#include "Platform/Sockets/SocketAddress.h"

namespace {

using flplatform::SocketAddress;

sockaddr_storage FromText(int family, const char* text) {
    sockaddr_storage storage{};
    storage.ss_family = static_cast<sa_family_t>(family);
    if (family == AF_INET) {
        EXPECT_EQ(inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in*>(&storage)->sin_addr), 1) << text;
    } else if (family == AF_INET6) {
        EXPECT_EQ(inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6*>(&storage)->sin6_addr), 1)
            << text;
    }
    return storage;
}

TEST(SocketAddressTest, FamilyAndNumericTextOfEachKind) {
    struct Case {
        int family;
        const char* text;
        SocketAddress::Family expected;
        std::optional<std::string> numeric;
    };
    const Case cases[] = {
        {AF_INET, "10.0.0.5", SocketAddress::Family::IPv4, "10.0.0.5"},
        {AF_INET, "0.0.0.0", SocketAddress::Family::IPv4, "0.0.0.0"},
        {AF_INET, "255.255.255.255", SocketAddress::Family::IPv4, "255.255.255.255"},
        {AF_INET6, "fe80::1", SocketAddress::Family::IPv6, "fe80::1"},
        {AF_INET6, "::ffff:10.0.0.5", SocketAddress::Family::IPv6, "::ffff:10.0.0.5"},
        {AF_INET6, "2001:db8:ffff:ffff:ffff:ffff:ffff:ffff", SocketAddress::Family::IPv6,
         "2001:db8:ffff:ffff:ffff:ffff:ffff:ffff"},
        {AF_UNIX, "", SocketAddress::Family::Other, std::nullopt},
        {AF_UNSPEC, "", SocketAddress::Family::Other, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const sockaddr_storage address = FromText(c.family, c.text);
        EXPECT_EQ(SocketAddress::FamilyOf(address), c.expected);
        EXPECT_EQ(SocketAddress::NumericText(address), c.numeric);
    }
}

TEST(SocketAddressTest, TcpEndpointReadsAddressAndPortOfEachFamily) {
    sockaddr_in in4{};
    in4.sin_family = AF_INET;
    in4.sin_port = htons(8443);
    ASSERT_EQ(inet_pton(AF_INET, "192.0.2.7", &in4.sin_addr), 1);
    const auto v4 = SocketAddress::TcpEndpoint(AF_INET, &in4, sizeof(in4));
    ASSERT_TRUE(v4.has_value());
    EXPECT_EQ(v4->address().to_string(), "192.0.2.7");
    EXPECT_EQ(v4->port(), 8443);

    sockaddr_in6 in6{};
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(443);
    in6.sin6_scope_id = 3;
    ASSERT_EQ(inet_pton(AF_INET6, "fe80::2", &in6.sin6_addr), 1);
    const auto v6 = SocketAddress::TcpEndpoint(AF_INET6, &in6, sizeof(in6));
    ASSERT_TRUE(v6.has_value());
    EXPECT_TRUE(v6->address().is_v6());
    EXPECT_EQ(v6->address().to_v6().scope_id(), 3U);
    EXPECT_EQ(v6->port(), 443);

    // A short record, another family or no record at all gives nothing rather than a made-up endpoint.
    EXPECT_FALSE(SocketAddress::TcpEndpoint(AF_INET6, &in6, sizeof(in4)).has_value());
    EXPECT_FALSE(SocketAddress::TcpEndpoint(AF_INET, &in4, sizeof(in4) - 1).has_value());
    sockaddr_un local{};
    local.sun_family = AF_UNIX;
    EXPECT_FALSE(SocketAddress::TcpEndpoint(AF_UNIX, &local, sizeof(local)).has_value());
    EXPECT_FALSE(SocketAddress::TcpEndpoint(AF_INET, nullptr, sizeof(in4)).has_value());
}

TEST(SocketAddressTest, OnlyStreamSocketsOfTcpOrDefaultProtocolAreTcp) {
    EXPECT_TRUE(SocketAddress::IsTcpStream(SOCK_STREAM, 0));
    EXPECT_TRUE(SocketAddress::IsTcpStream(SOCK_STREAM, IPPROTO_TCP));
    EXPECT_FALSE(SocketAddress::IsTcpStream(SOCK_STREAM, IPPROTO_SCTP));
    EXPECT_FALSE(SocketAddress::IsTcpStream(SOCK_DGRAM, 0));
    EXPECT_FALSE(SocketAddress::IsTcpStream(SOCK_DGRAM, IPPROTO_UDP));
}

}  // namespace
