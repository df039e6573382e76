#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/NetworkAddress/HostPort.h"
#include "Support/CoreRuntime.h"

namespace {

class HostPortTest : public fltest::CoreRuntime {};

TEST_F(HostPortTest, GetHostPartSplitsOffThePortAndUnbracketsOnlyIPv6Hosts) {
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"[::1]:5938", L"::1"},
        {L"1.2.3.4:80", L"1.2.3.4"},
        {L"[host]:80", L"[host]"},
        {L"fe80::1", L"fe80::1"},
        // A whole IPv6 address comes back in its canonical text.
        {L"FE80:0:0::0001", L"fe80::1"},
        {L"host", L"host"},
        {L"host:", L"host"},
        {L"", L""},
        {L"[fe80::1]:443", L"fe80::1"},
    };
    for (const auto& [text, host] : cases) EXPECT_EQ(flhelper::GetHostPart(text), host) << text;
}

TEST_F(HostPortTest, GetPortPartReadsTheTextAfterTheLastColon) {
    const std::vector<std::pair<std::wstring, std::optional<uint16_t>>> cases = {
        {L"fe80::1", 1},  // the last group of a bare IPv6 address
        {L"[::1]:5938", 5938},
        {L"host:99999", std::nullopt},  // beyond 16 bits
        {L"host:65535", 65535},
        {L"host:65536", std::nullopt},
        {L"host", std::nullopt},
        {L"host:", std::nullopt},
        {L"host:+80", 80},
        {L"host:-1", std::nullopt},  // would otherwise wrap around to 65535
        {L"host:-0", std::nullopt},
        {L"host:8x", std::nullopt},
        {L"host: 80", std::nullopt},
        {L"host:0", 0},
    };
    for (const auto& [text, port] : cases) EXPECT_EQ(flhelper::GetPortPart(text), port) << text;
}

TEST_F(HostPortTest, JoinHostPortBracketsIPv6Hosts) {
    EXPECT_EQ(flhelper::JoinHostPort(std::string("::1"), 5938), "[::1]:5938");
    EXPECT_EQ(flhelper::JoinHostPort(std::string("1.2.3.4"), 80), "1.2.3.4:80");
    EXPECT_EQ(flhelper::JoinHostPort(std::string("example.test"), 0), "example.test:0");
    EXPECT_EQ(flhelper::JoinHostPort(std::wstring(L"::1"), 5938), L"[::1]:5938");
    EXPECT_EQ(flhelper::JoinHostPort(std::wstring(L"1.2.3.4"), 65535), L"1.2.3.4:65535");

    EXPECT_EQ(flhelper::BracketIfIPv6("fe80::1"), "[fe80::1]");
    EXPECT_EQ(flhelper::BracketIfIPv6("10.0.0.1"), "10.0.0.1");
    // Already bracketed is no IPv6 address text: left alone rather than bracketed twice.
    EXPECT_EQ(flhelper::BracketIfIPv6("[::1]"), "[::1]");
}

TEST_F(HostPortTest, JoinedTextsSplitBackIntoHostAndPort) {
    for (const std::wstring host : {L"::1", L"1.2.3.4", L"host.example"}) {
        const std::wstring joined = flhelper::JoinHostPort(host, 5938);
        EXPECT_EQ(flhelper::GetHostPart(joined), host);
        EXPECT_EQ(flhelper::GetPortPart(joined), 5938);
    }
}

TEST_F(HostPortTest, JoinStringsPutsTheSeparatorBetweenItemsOnly) {
    EXPECT_EQ(JoinStrings({}, L","), L"");
    EXPECT_EQ(JoinStrings({L"a"}, L","), L"a");
    EXPECT_EQ(JoinStrings({L"a", L"", L"c"}, L", "), L"a, , c");
}

}  // namespace
