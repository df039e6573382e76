#include <gtest/gtest.h>

#include <memory>

#include "Core/SecureNetwork/Factory/MakeSecureNetwork.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"

namespace {

class OtherSecureNetwork : public flsecurenetwork::ISecureNetwork {
public:
    void SendBCommand(uint32_t, const flhelper::BCommand&, SendCompletion) override {}
};

TEST(MakeSecureNetworkTest, WithoutAMakerEverySendFailsOnceWithConnectionNotFound) {
    const auto network = flnetwork::MakeSecureNetwork();
    ASSERT_NE(network, nullptr);
    int calls = 0;
    boost::system::error_code seen;
    network->SendBCommand(1, flhelper::BCommand(), [&](const boost::system::error_code& error, const auto&) {
        ++calls;
        seen = error;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, flsecurenetwork::MakeSecureNetworkErrorCode(
                        flsecurenetwork::SecureNetworkErrorCode::ConnectionNotFound));
    // An empty completion is allowed.
    network->SendBCommand(1, flhelper::BCommand(), {});
}

TEST(MakeSecureNetworkTest, TheInstalledMakerMakesEachNetworkUntilRemoved) {
    int made = 0;
    flnetwork::SetSecureNetworkMaker([&] {
        ++made;
        return std::make_shared<OtherSecureNetwork>();
    });
    const auto first = flnetwork::MakeSecureNetwork();
    const auto second = flnetwork::MakeSecureNetwork();
    flnetwork::SetSecureNetworkMaker({});
    EXPECT_EQ(made, 2);
    EXPECT_NE(first, second);
    EXPECT_NE(std::dynamic_pointer_cast<OtherSecureNetwork>(first), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<OtherSecureNetwork>(flnetwork::MakeSecureNetwork()), nullptr);
}

}  // namespace
