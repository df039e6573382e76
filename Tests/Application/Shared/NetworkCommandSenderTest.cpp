#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Application/Shared/CPseudoSocket.h"
#include "Application/Shared/NetworkCommandSender.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::InterProcessHolder;
using flshared::CPseudoSocket;
using flshared::NetworkCommandSender;
using fltest::FakeInterProcess;

class NetworkCommandSenderTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ipc = std::make_shared<FakeInterProcess>();
        InterProcessHolder::Set(ipc);
        socket = CPseudoSocket::Create();
        CPseudoSocket::Register(socket, 8);
    }
    void TearDown() override {
        socket.reset();
        CPseudoSocket::ResetRegistryForTests();
        InterProcessHolder::ResetForTests();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<FakeInterProcess> ipc;
    std::shared_ptr<CPseudoSocket> socket;
};

TEST_F(NetworkCommandSenderTest, SendsOnChannel136ToTheNetworkSide) {
    NetworkCommandSender sender(socket);
    BCommand command(40);
    int answers = 0;
    ASSERT_TRUE(sender.SendCommand(command, [&answers](const BCommand&, uint8_t) { ++answers; }));

    const auto sends = ipc->Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].destinationMask, 1u);
    EXPECT_EQ(sends[0].timeoutSeconds, 0u);
    EXPECT_TRUE(sends[0].hasCallback);
    EXPECT_EQ(sends[0].command.GetParamAsBuffer(CPseudoSocket::ParamChannel),
              (std::vector<uint8_t>{0x88, 0, 0, 0}));
    EXPECT_EQ(sends[0].command.GetParamAsBuffer(CPseudoSocket::ParamSocketId),
              (std::vector<uint8_t>{8, 0, 0, 0}));
    EXPECT_EQ(answers, 1);
}

TEST_F(NetworkCommandSenderTest, TheEnabledFlagIsTheSockets) {
    NetworkCommandSender sender(socket);
    EXPECT_TRUE(sender.IsEnabled());
    sender.SetEnabled(false);
    EXPECT_FALSE(socket->IsEnabled());
    EXPECT_FALSE(sender.IsEnabled());

    // Disabled: the socket's answer (true) and nothing sent.
    BCommand command(40);
    EXPECT_TRUE(sender.SendCommand(command, {}));
    EXPECT_TRUE(ipc->Sends().empty());

    // A closed socket refuses, and so does the sender.
    sender.SetEnabled(true);
    socket->Close(false);
    EXPECT_FALSE(sender.SendCommand(command, {}));
    EXPECT_TRUE(ipc->Sends().empty());
}

TEST_F(NetworkCommandSenderTest, WithoutASocketNothingIsSent) {
    NetworkCommandSender sender(nullptr);
    BCommand command(40);
    EXPECT_FALSE(sender.SendCommand(command, {}));
    EXPECT_FALSE(sender.IsEnabled());
    sender.SetEnabled(true);
    EXPECT_TRUE(ipc->Sends().empty());
}

}  // namespace
