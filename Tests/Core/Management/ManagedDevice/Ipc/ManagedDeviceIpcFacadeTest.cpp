#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Management/ManagedDevice/Ipc/FakeManagedDeviceService.h"
#include "Core/Management/ManagedDevice/Ipc/ManagedDeviceIpcFacade.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using fltest::FakeManagedDeviceService;
using MDv2::ManagedDeviceIpcFacade;

class ManagedDeviceIpcFacadeTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ipc = std::make_shared<FakeManagedDeviceService>();
        ipc->SetServiceAnswers(false);
        facade = std::make_shared<ManagedDeviceIpcFacade>(ipc);
    }

    std::shared_ptr<FakeManagedDeviceService> ipc;
    std::shared_ptr<ManagedDeviceIpcFacade> facade;
};

// Counts the commands it is offered and answers as told.
class CountingHandler : public MDv2::Dependencies::IManagedDeviceIpcCommandHandler {
public:
    bool HandleIpcCommand(std::shared_ptr<BCommand> command) override {
        received.push_back(*command);
        return true;
    }
    std::vector<BCommand> received;
};

TEST_F(ManagedDeviceIpcFacadeTest, SendsWithoutTimeLimitAndWithoutAskingWhetherTheTargetRuns) {
    std::vector<BCommand> answers;
    BCommand command(137, 1);
    facade->SendCommand(command, 1, [&](const BCommand& answer) { answers.push_back(answer); });
    // An empty answer function still sends; its answer goes nowhere.
    facade->SendCommand(command, 1, {});

    const auto sends = ipc->Sends();
    ASSERT_EQ(sends.size(), 2u);
    for (const auto& send : sends) {
        EXPECT_EQ(send.destinationMask, 1u);
        EXPECT_EQ(send.timeoutSeconds, 0u);
        EXPECT_FALSE(send.onlyToInitialised);
        EXPECT_TRUE(send.hasCallback);
    }
    // The fake answered both at once with its empty command.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ManagedDeviceIpcFacadeTest, AnAbandonedRequestReachesTheAnswerOnceWithAnEmptyCommand) {
    ipc->SetMode(FakeManagedDeviceService::Mode::Hold);
    std::vector<BCommand> answers;
    BCommand command(137, 1);
    command.AddParamUInt32(1, 5);
    facade->SendCommand(command, 1, [&](const BCommand& answer) { answers.push_back(answer); });
    EXPECT_TRUE(answers.empty());

    ipc->ReleaseAll(FakeManagedDeviceService::ResultFailed);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].GetCommandClass(), 0);
    EXPECT_EQ(answers[0].GetCommandType(), 0);
    EXPECT_EQ(answers[0].GetParamCount(), 0u);
}

TEST_F(ManagedDeviceIpcFacadeTest, WithTheIpcObjectGoneNothingIsSentAndNothingRegistered) {
    std::weak_ptr<FakeManagedDeviceService> weak = ipc;
    ipc.reset();
    ASSERT_TRUE(weak.expired());

    bool called = false;
    BCommand command(137, 1);
    facade->SendCommand(command, 1, [&](const BCommand&) { called = true; });
    EXPECT_FALSE(called);

    auto handler = std::make_shared<CountingHandler>();
    EXPECT_EQ(facade->RegisterCommandHandler(1, {137}, handler), nullptr);
}

TEST_F(ManagedDeviceIpcFacadeTest, RegistrationLastsAsLongAsTheReturnedReference) {
    auto handler = std::make_shared<CountingHandler>();
    auto registration = facade->RegisterCommandHandler(1, {137}, handler);
    ASSERT_NE(registration, nullptr);

    const auto registrations = ipc->Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].commandClass, 1);
    EXPECT_EQ(registrations[0].commandTypes, (std::set<uint8_t>{137}));
    EXPECT_EQ(registrations[0].handler.priority, 4);
    // The IPC object sees the registration, not the managed-device handler.
    EXPECT_EQ(registrations[0].handler.handler.lock(), registration);

    EXPECT_TRUE(ipc->Deliver(BCommand(137, 1), 1));
    EXPECT_EQ(handler->received.size(), 1u);

    registration.reset();
    EXPECT_FALSE(ipc->Deliver(BCommand(137, 1), 1));
    EXPECT_EQ(handler->received.size(), 1u);
}

TEST_F(ManagedDeviceIpcFacadeTest, ARegistrationWhoseHandlerIsGoneAnswersFalse) {
    auto handler = std::make_shared<CountingHandler>();
    const auto registration = facade->RegisterCommandHandler(1, {137}, handler);
    ASSERT_NE(registration, nullptr);
    handler.reset();
    EXPECT_FALSE(registration->HandleIpcCommand(std::make_shared<BCommand>(137, 1)));
}

}  // namespace
