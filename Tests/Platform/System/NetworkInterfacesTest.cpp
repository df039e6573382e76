#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "Platform/System/NetworkInterfaces.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::InterfaceAddress;
using flplatform::NetworkInterfaces;

class NetworkInterfacesTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        NetworkInterfaces::SetListerForTests({});
        CoreRuntime::TearDown();
    }
};

std::string AddressText(const InterfaceAddress& entry) {
    std::array<char, 64> text{};
    if (!entry.address) return "<none>";
    if (entry.address->ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&*entry.address);
        inet_ntop(AF_INET, &v4->sin_addr, text.data(), text.size());
    } else if (entry.address->ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&*entry.address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text.data(), text.size());
    }
    return text.data();
}

TEST_F(NetworkInterfacesTest, SystemListHoldsTheLoopback) {
    std::vector<InterfaceAddress> list;
    int error = -1;
    ASSERT_TRUE(NetworkInterfaces::getifaddrs(list, error));
    EXPECT_EQ(0, error);
    const auto loopback = std::find_if(list.begin(), list.end(), [](const InterfaceAddress& entry) {
        return entry.address && entry.address->ss_family == AF_INET && AddressText(entry) == "127.0.0.1";
    });
    if (loopback == list.end()) GTEST_SKIP() << "no IPv4 loopback address here";
    EXPECT_NE(0u, loopback->flags & NetworkInterfaces::kFlagLoopback);
    EXPECT_NE(0u, loopback->flags & NetworkInterfaces::kFlagUp);
    EXPECT_FALSE(loopback->name.empty());
}

TEST_F(NetworkInterfacesTest, MakeEntryBuildsAddressesAndFlags) {
    const InterfaceAddress v4 = NetworkInterfaces::MakeEntry("eth0", "10.0.0.5", true, false);
    EXPECT_EQ("eth0", v4.name);
    ASSERT_TRUE(v4.address);
    EXPECT_EQ(AF_INET, v4.address->ss_family);
    EXPECT_EQ("10.0.0.5", AddressText(v4));
    EXPECT_EQ(NetworkInterfaces::kFlagUp, v4.flags);

    const InterfaceAddress v6 = NetworkInterfaces::MakeEntry("lo", "::1", false, true);
    ASSERT_TRUE(v6.address);
    EXPECT_EQ(AF_INET6, v6.address->ss_family);
    EXPECT_EQ("::1", AddressText(v6));
    EXPECT_EQ(NetworkInterfaces::kFlagLoopback, v6.flags);

    EXPECT_FALSE(NetworkInterfaces::MakeEntry("eth1", "not an address", true, false).address);
}

TEST_F(NetworkInterfacesTest, FakeFailureLeavesAnEmptyList) {
    NetworkInterfaces::SetListerForTests([](std::vector<InterfaceAddress>& list, int& error) {
        list.push_back(NetworkInterfaces::MakeEntry("eth0", "10.0.0.5", true, false));
        error = EMFILE;
        return false;
    });
    std::vector<InterfaceAddress> list = {NetworkInterfaces::MakeEntry("old", "10.0.0.1", true, false)};
    int error = 0;
    EXPECT_FALSE(NetworkInterfaces::getifaddrs(list, error));
    EXPECT_EQ(EMFILE, error);
    EXPECT_TRUE(list.empty());
}

}  // namespace
