#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Frame/Crc32.h"
#include "Core/Helper/NetworkAddress/IpAddress.h"
#include "Platform/System/NetworkInterfaces.h"
#include "Support/CoreRuntime.h"

namespace {

using boost::asio::ip::make_address;
using flplatform::InterfaceAddress;
using flplatform::NetworkInterfaces;

class IpAddressTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        NetworkInterfaces::SetListerForTests({});
        CoreRuntime::TearDown();
    }

    // The machine's interfaces are up, non-loopback ones with these IPv4 addresses.
    static void SetInterfaces(const std::vector<std::string>& addresses) {
        std::vector<InterfaceAddress> list;
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            list.push_back(
                NetworkInterfaces::MakeEntry("eth" + std::to_string(i), addresses[i], true, false));
        }
        SetInterfaceList(list);
    }

    static void SetInterfaceList(const std::vector<InterfaceAddress>& list) {
        NetworkInterfaces::SetListerForTests([list](std::vector<InterfaceAddress>& out, int&) {
            out = list;
            return true;
        });
    }
};

TEST_F(IpAddressTest, ParseIpAddressGivesTheUnspecifiedIPv4AddressForBadText) {
    EXPECT_EQ(flhelper::ParseIpAddress("1.2.3.4"), make_address("1.2.3.4"));
    EXPECT_EQ(flhelper::ParseIpAddress(L"fe80::1"), make_address("fe80::1"));
    for (const std::string bad : {"", "x", "1.2.3", "1.2.3.4:80", "[::1]", "256.1.1.1"}) {
        const boost::asio::ip::address parsed = flhelper::ParseIpAddress(bad);
        EXPECT_TRUE(parsed.is_v4()) << bad;
        EXPECT_TRUE(parsed.is_unspecified()) << bad;
    }
}

TEST_F(IpAddressTest, Ipv4NumbersAreInHostOrder) {
    EXPECT_EQ(flhelper::ParseIpv4ToUInt("1.2.3.4"), 0x01020304u);
    EXPECT_EQ(flhelper::ParseIpv4ToUInt(L"255.255.255.254"), 0xFFFFFFFEu);
    EXPECT_EQ(flhelper::ParseIpv4ToUInt("x"), 0u);
    EXPECT_EQ(flhelper::ParseIpv4ToUInt("::1"), 0u);
    EXPECT_EQ(flhelper::Ipv4ToWString(0x01020304), L"1.2.3.4");
    EXPECT_EQ(flhelper::Ipv4ToWString(0), L"0.0.0.0");
}

TEST_F(IpAddressTest, IsPrivateAddressCoversTheNineLocalNetworks) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"127.255.0.1", true}, {"127.0.0.1", true},      {"0.1.2.3", true},
        {"fc12::1", true},     {"fdff::1", true},        {"172.31.255.255", true},
        {"172.16.0.0", true},  {"fe80::1", true},        {"febf::1", true},
        {"::1", true},         {"10.255.255.255", true}, {"192.168.1.1", true},
        {"169.254.9.9", true}, {"172.32.0.1", false},    {"172.15.255.255", false},
        {"8.8.8.8", false},    {"2001:db8::1", false},   {"fec0::1", false},
        {"::2", false},        {"192.169.0.1", false},   {"11.0.0.1", false},
    };
    for (const auto& [text, isPrivate] : cases) {
        EXPECT_EQ(flhelper::IsPrivateAddress(make_address(text)), isPrivate) << text;
        EXPECT_EQ(flhelper::IsPrivateAddressText(text), isPrivate) << text;
    }
    EXPECT_FALSE(flhelper::IsPrivateAddressText("no address"));
    EXPECT_FALSE(flhelper::IsPrivateAddressText(L""));
    EXPECT_TRUE(flhelper::IsPrivateAddressText(L"10.1.1.1"));
}

TEST_F(IpAddressTest, IsAddressInNetworkComparesWholeBytesThenTheRemainingBits) {
    EXPECT_FALSE(flhelper::IsAddressInNetwork(make_address("1.2.3.4"), make_address("::"), 0));
    EXPECT_FALSE(flhelper::IsAddressInNetwork(make_address("::1"), make_address("0.0.0.0"), 0));
    // Length 0 takes in every address of the family.
    EXPECT_TRUE(flhelper::IsAddressInNetwork(make_address("203.0.113.9"), make_address("10.0.0.0"), 0));
    // 192.168.0.0/23: the 24th bit is free, the 23rd is not.
    EXPECT_TRUE(flhelper::IsAddressInNetwork(make_address("192.168.1.7"), make_address("192.168.0.0"), 23));
    EXPECT_FALSE(flhelper::IsAddressInNetwork(make_address("192.168.2.7"), make_address("192.168.0.0"), 23));
    // Lengths beyond the family's width count as the full width.
    EXPECT_TRUE(flhelper::IsAddressInNetwork(make_address("1.2.3.4"), make_address("1.2.3.4"), 200));
    EXPECT_FALSE(flhelper::IsAddressInNetwork(make_address("1.2.3.5"), make_address("1.2.3.4"), 200));
    EXPECT_TRUE(flhelper::IsAddressInNetwork(make_address("2001:db8::5"), make_address("2001:db8::"), 32));
    EXPECT_FALSE(flhelper::IsAddressInNetwork(make_address("2001:db9::5"), make_address("2001:db8::"), 32));
    EXPECT_FALSE(flhelper::IsAddressInNetwork(make_address("::2"), make_address("::1"), 500));
}

TEST_F(IpAddressTest, AddressToNumberIsTheIpv4NumberOrTheCrcOfTheIpv6Bytes) {
    EXPECT_EQ(flhelper::AddressToNumber(make_address("1.2.3.4")), 0x01020304u);
    const auto v6 = make_address("2001:db8::1");
    const auto bytes = v6.to_v6().to_bytes();
    EXPECT_EQ(flhelper::AddressToNumber(v6), flhelper::ComputeCrc32Variant(bytes.data(), bytes.size()));
    EXPECT_NE(flhelper::AddressToNumber(v6), 0u);
    EXPECT_EQ(flhelper::AddressToNumber(boost::asio::ip::address()), 0u);
}

TEST_F(IpAddressTest, GetLocalAddressNumberSkipsAddressesIn7Slash8) {
    SetInterfaces({"7.1.2.3", "7.255.0.1", "10.0.0.5", "8.8.8.8"});
    EXPECT_EQ(flhelper::GetLocalAddressNumber(), 0x0A000005u);

    SetInterfaces({"192.168.1.2", "7.0.0.1"});
    EXPECT_EQ(flhelper::GetLocalAddressNumber(), 0xC0A80102u);

    // All inside 7.0.0.0/8: the walk ends at the last one.
    SetInterfaces({"7.0.0.1", "7.0.0.2"});
    EXPECT_EQ(flhelper::GetLocalAddressNumber(), 0x07000002u);

    SetInterfaces({});
    EXPECT_EQ(flhelper::GetLocalAddressNumber(), 0u);
}

TEST_F(IpAddressTest, GetLocalAddressNumberUsesOnlyInterfacesThatAreUpAndNotLoopback) {
    SetInterfaceList({
        NetworkInterfaces::MakeEntry("lo", "127.0.0.1", true, true),
        NetworkInterfaces::MakeEntry("eth0", "10.9.9.9", false, false),
        NetworkInterfaces::MakeEntry("eth1", "fe80::1", true, false),
        NetworkInterfaces::MakeEntry("eth2", "172.16.0.3", true, false),
    });
    EXPECT_EQ(flhelper::GetLocalAddressNumber(), 0xAC100003u);
}

TEST_F(IpAddressTest, GetLocalAddressesTextJoinsTheFirstCountAddresses) {
    SetInterfaces({"10.0.0.1", "10.0.0.2", "10.0.0.3"});
    EXPECT_EQ(flhelper::GetLocalAddressesText(0), L"10.0.0.1,10.0.0.2,10.0.0.3");
    EXPECT_EQ(flhelper::GetLocalAddressesText(2), L"10.0.0.1,10.0.0.2");
    EXPECT_EQ(flhelper::GetLocalAddressesText(3), L"10.0.0.1,10.0.0.2,10.0.0.3");
    EXPECT_EQ(flhelper::GetLocalAddressesText(9), L"10.0.0.1,10.0.0.2,10.0.0.3");
    SetInterfaces({});
    EXPECT_EQ(flhelper::GetLocalAddressesText(0), L"");
}

}  // namespace
