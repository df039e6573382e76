#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"

namespace {

class FakeSecureNetwork : public flsecurenetwork::ISecureNetwork {
public:
    void SendBCommand(uint32_t, const flhelper::BCommand&, SendCompletion) override {}
};

class GlobalSecureNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { flclientbase::ResetGlobalCallbackHolderForTests(); }
    void TearDown() override { flclientbase::ResetGlobalCallbackHolderForTests(); }
};

TEST_F(GlobalSecureNetworkTest, NothingInstalledThrowsBadFunctionCall) {
    EXPECT_THROW(flclientbase::GetGlobalSecureNetwork(), std::bad_function_call);
}

TEST_F(GlobalSecureNetworkTest, ProviderMakingNothingThrowsTheNotNullError) {
    flclientbase::SetGlobalCallbackHolder([] { return std::shared_ptr<flsecurenetwork::ISecureNetwork>(); });
    try {
        flclientbase::GetGlobalSecureNetwork();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "nn_checked nullable is null");
    }
}

TEST_F(GlobalSecureNetworkTest, TheLatestProviderAnswers) {
    const auto ipc = std::make_shared<FakeSecureNetwork>();
    const auto network = std::make_shared<FakeSecureNetwork>();
    flclientbase::SetGlobalCallbackHolder([ipc] { return ipc; });
    EXPECT_EQ(flclientbase::GetGlobalSecureNetwork().get(), ipc.get());

    flclientbase::SetGlobalCallbackHolder([network] { return network; });
    EXPECT_EQ(flclientbase::GetGlobalSecureNetwork().get(), network.get());
    // The replaced provider let go of what it held.
    EXPECT_EQ(ipc.use_count(), 1);
}

TEST_F(GlobalSecureNetworkTest, ProviderMayInstallAnotherWhileItRuns) {
    const auto next = std::make_shared<FakeSecureNetwork>();
    const auto first = std::make_shared<FakeSecureNetwork>();
    flclientbase::SetGlobalCallbackHolder([first, next] {
        flclientbase::SetGlobalCallbackHolder([next] { return next; });
        return first;
    });
    EXPECT_EQ(flclientbase::GetGlobalSecureNetwork().get(), first.get());
    EXPECT_EQ(flclientbase::GetGlobalSecureNetwork().get(), next.get());
}

}  // namespace
