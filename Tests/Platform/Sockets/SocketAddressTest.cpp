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

}  // namespace
