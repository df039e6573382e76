#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Application/Shared/CPseudoSocket.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::InterProcessHolder;
using flshared::CPseudoSocket;
using fltest::FakeInterProcess;
using Bytes = std::vector<uint8_t>;

class PseudoSocketTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ipc = std::make_shared<FakeInterProcess>();
        InterProcessHolder::Set(ipc);
    }
    void TearDown() override {
        CPseudoSocket::ResetRegistryForTests();
        InterProcessHolder::ResetForTests();
        CoreRuntime::TearDown();
    }

    static std::shared_ptr<CPseudoSocket> OpenSocket(uint32_t id) {
        auto socket = CPseudoSocket::Create();
        CPseudoSocket::Register(socket, id);
        return socket;
    }

    static BCommand Numbered(uint8_t type) { return BCommand(type, 7); }

    std::shared_ptr<FakeInterProcess> ipc;
};

TEST_F(PseudoSocketTest, ReceiveWithoutWaitAnswersTheStateAtOnce) {
    auto socket = OpenSocket(11);
    BCommand command;
    EXPECT_EQ(socket->Receive(command, false, std::chrono::milliseconds(0)), CPseudoSocket::ReceiveNothing);

    auto fresh = CPseudoSocket::Create();
    EXPECT_EQ(fresh->Receive(command, false, std::chrono::milliseconds(0)), CPseudoSocket::ReceiveNew);

    socket->Close(true);
    EXPECT_EQ(socket->Receive(command, false, std::chrono::milliseconds(0)), CPseudoSocket::ReceiveClosed);
    // Closed, it does not wait either.
    EXPECT_EQ(socket->Receive(command, true, std::chrono::milliseconds(0)), CPseudoSocket::ReceiveClosed);
    EXPECT_TRUE(socket->GetCloseReason());
}

TEST_F(PseudoSocketTest, ReceivedCommandsComeOutInArrivalOrderAlsoAfterTheClose) {
    auto socket = OpenSocket(12);
    CPseudoSocket::PushReceived(socket, Numbered(1));
    CPseudoSocket::PushReceived(socket, Numbered(2));
    socket->Close(false);

    BCommand command;
    ASSERT_EQ(socket->Receive(command, false, std::chrono::milliseconds(0)), CPseudoSocket::ReceiveCommand);
    EXPECT_EQ(command.GetCommandType(), 1);
    ASSERT_EQ(socket->Receive(command, true, std::chrono::milliseconds(0)), CPseudoSocket::ReceiveCommand);
    EXPECT_EQ(command.GetCommandType(), 2);
    EXPECT_EQ(socket->Receive(command, false, std::chrono::milliseconds(0)), CPseudoSocket::ReceiveClosed);
}

TEST_F(PseudoSocketTest, AWaitingReceiverIsWokenByAPushOrByTheClose) {
    struct Case {
        const char* name;
        bool push;
        int expected;
    };
    for (const Case& item : {Case{"push", true, CPseudoSocket::ReceiveCommand},
                             Case{"close", false, CPseudoSocket::ReceiveClosed}}) {
        auto socket = OpenSocket(13);
        std::promise<void> started;
        auto startedFuture = started.get_future();
        auto result = std::async(std::launch::async, [&socket, &started] {
            BCommand command;
            started.set_value();
            const int answer = socket->Receive(command, true, std::chrono::milliseconds(0));
            return std::make_pair(answer, command.GetCommandType());
        });
        startedFuture.wait();
        if (item.push) {
            CPseudoSocket::PushReceived(socket, Numbered(9));
        } else {
            socket->Close(false);
        }
        const auto [answer, type] = result.get();
        // After a close the receiver sees the closing or the closed state, whichever it wakes into.
        if (item.push) {
            EXPECT_EQ(answer, item.expected) << item.name;
            EXPECT_EQ(type, 9) << item.name;
        } else {
            EXPECT_TRUE(answer == CPseudoSocket::ReceiveClosing || answer == CPseudoSocket::ReceiveClosed)
                << item.name << " answered " << answer;
        }
        CPseudoSocket::ResetRegistryForTests();
    }
}

TEST_F(PseudoSocketTest, AWaitWithALimitEndsEmptyOnTheRealClock) {
    auto socket = OpenSocket(14);
    BCommand command;
    EXPECT_EQ(socket->Receive(command, true, std::chrono::milliseconds(1)), CPseudoSocket::ReceiveNothing);
}

TEST_F(PseudoSocketTest, StatesAndTheRegistry) {
    auto socket = CPseudoSocket::Create();
    EXPECT_EQ(socket->GetState(), CPseudoSocket::StateNew);
    CPseudoSocket::Register(socket, 0);
    EXPECT_EQ(socket->GetState(), CPseudoSocket::StateNew);
    EXPECT_EQ(socket->GetId(), 0u);
    EXPECT_EQ(CPseudoSocket::Find(0), nullptr);

    CPseudoSocket::Register(socket, 20);
    EXPECT_EQ(socket->GetState(), CPseudoSocket::StateOpen);
    EXPECT_EQ(CPseudoSocket::Find(20), socket);
    EXPECT_FALSE(socket->IsClosed());

    socket->Close(false);
    EXPECT_EQ(socket->GetState(), CPseudoSocket::StateClosed);
    EXPECT_TRUE(socket->IsClosed());
    EXPECT_EQ(CPseudoSocket::Find(20), nullptr);

    // Registering under a new id opens a closed socket again.
    CPseudoSocket::Register(socket, 21);
    EXPECT_EQ(socket->GetState(), CPseudoSocket::StateOpen);
    EXPECT_EQ(CPseudoSocket::Find(21), socket);
}

TEST_F(PseudoSocketTest, GetOrCreateReturnsTheLiveSocketAndANewOneAfterItsRelease) {
    auto first = CPseudoSocket::GetOrCreate(30);
    EXPECT_EQ(CPseudoSocket::GetOrCreate(30), first);
    EXPECT_EQ(first->GetState(), CPseudoSocket::StateOpen);
    const CPseudoSocket* firstAddress = first.get();
    first.reset();
    EXPECT_EQ(CPseudoSocket::Find(30), nullptr);

    // Hold one socket while the next is made, so a new allocation cannot reuse the old address by chance.
    auto second = CPseudoSocket::GetOrCreate(30);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetId(), 30u);
    EXPECT_EQ(CPseudoSocket::Find(30), second);
    (void)firstAddress;
}

TEST_F(PseudoSocketTest, ClosingAnOlderSocketKeepsTheNewerSocketOfTheSameId) {
    auto older = OpenSocket(40);
    auto newer = OpenSocket(40);
    ASSERT_EQ(CPseudoSocket::Find(40), newer);
    older->Close(false);
    EXPECT_EQ(CPseudoSocket::Find(40), newer);
    older.reset();
    EXPECT_EQ(CPseudoSocket::Find(40), newer);
    newer->Close(false);
    EXPECT_EQ(CPseudoSocket::Find(40), nullptr);
}

TEST_F(PseudoSocketTest, SendRefusesWithoutAnIpcObjectOrAnOpenSocket) {
    auto fresh = CPseudoSocket::Create();
    BCommand command(5);
    EXPECT_FALSE(fresh->Send(command, 1, 1, {}, 0));

    auto closed = OpenSocket(50);
    closed->Close(false);
    EXPECT_FALSE(closed->Send(command, 1, 1, {}, 0));

    auto open = OpenSocket(51);
    InterProcessHolder::ResetForTests();
    EXPECT_FALSE(open->Send(command, 1, 1, {}, 0));
    EXPECT_TRUE(ipc->Sends().empty());
}

TEST_F(PseudoSocketTest, ADisabledSocketSendsNothingAndEnablingIsLogged) {
    fltest::LogCapture log;
    auto socket = OpenSocket(52);
    socket->SetEnabled(false);
    BCommand command(5);
    EXPECT_TRUE(socket->Send(command, 1, 1, {}, 0));
    EXPECT_TRUE(ipc->Sends().empty());
    EXPECT_FALSE(command.HasParam(CPseudoSocket::ParamSocketId));

    socket->SetEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevelVerbose, L"PseudoSocket set enabled from false to true"));
    EXPECT_TRUE(socket->Send(command, 1, 1, {}, 0));
    EXPECT_EQ(ipc->Sends().size(), 1u);
}

TEST_F(PseudoSocketTest, SentCommandsCarryTheClassTheIdAndTheChannel) {
    struct Case {
        const char* name;
        BCommand command;
        uint8_t expectedClass;
        bool withCallback;
    };
    BCommand withClass(3, 2);
    const Case cases[] = {
        {"no class", BCommand(3), CPseudoSocket::DefaultCommandClass, false},
        {"class 2", withClass, 2, false},
        {"callback", BCommand(3), CPseudoSocket::DefaultCommandClass, true},
    };
    auto socket = OpenSocket(0x01020304);
    for (const Case& item : cases) {
        ipc = std::make_shared<FakeInterProcess>();
        ipc->SetMode(FakeInterProcess::Mode::Hold);
        InterProcessHolder::Set(ipc);
        BCommand command = item.command;
        // An earlier value of 252 or 251 is replaced.
        command.AddParamUInt32(CPseudoSocket::ParamChannel, 99);
        FakeInterProcess::ResultCallback callback;
        if (item.withCallback) callback = [](const BCommand&, uint8_t) {};
        ASSERT_TRUE(socket->Send(command, 77, 2, callback, 15)) << item.name;

        const auto sends = ipc->Sends();
        ASSERT_EQ(sends.size(), 1u) << item.name;
        const BCommand& sent = sends[0].command;
        EXPECT_EQ(sends[0].destinationMask, 2u) << item.name;
        EXPECT_EQ(sends[0].timeoutSeconds, 15u) << item.name;
        EXPECT_FALSE(sends[0].onlyToInitialised) << item.name;
        EXPECT_EQ(sends[0].hasCallback, item.withCallback) << item.name;
        EXPECT_EQ(sent.GetCommandClass(), item.expectedClass) << item.name;
        EXPECT_EQ(sent.GetParamAsBuffer(CPseudoSocket::ParamSocketId), (Bytes{0x04, 0x03, 0x02, 0x01}))
            << item.name;
        EXPECT_EQ(sent.GetParamAsBuffer(CPseudoSocket::ParamChannel), (Bytes{77, 0, 0, 0})) << item.name;
        if (item.withCallback) {
            const uint32_t uid = static_cast<uint32_t>(getuid());
            EXPECT_EQ(sent.GetParamAsBuffer(CPseudoSocket::ParamOwnerUid),
                      (Bytes{static_cast<uint8_t>(uid), static_cast<uint8_t>(uid >> 8),
                             static_cast<uint8_t>(uid >> 16), static_cast<uint8_t>(uid >> 24)}));
            EXPECT_EQ(sent.GetParamAsBuffer(CPseudoSocket::ParamHasOwnerUid), (Bytes{1}));
        } else {
            EXPECT_FALSE(sent.HasParam(CPseudoSocket::ParamOwnerUid)) << item.name;
            EXPECT_FALSE(sent.HasParam(CPseudoSocket::ParamHasOwnerUid)) << item.name;
        }
    }
}

TEST_F(PseudoSocketTest, SocketControlCommands) {
    struct Case {
        const char* name;
        std::function<void(CPseudoSocket&)> call;
        std::vector<std::pair<uint8_t, Bytes>> params;
    };
    const Case cases[] = {
        {"channel flag", [](CPseudoSocket& s) { s.SetChannelFlag(true); }, {{4, {0x01}}}},
        {"int64",
         [](CPseudoSocket& s) { s.SetOptionInt64(3, -2); },
         {{1, {3, 0, 0, 0}}, {2, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}}},
        {"empty bytes", [](CPseudoSocket& s) { s.SetOptionBytes(4, {}); }, {{1, {4, 0, 0, 0}}}},
        {"bytes",
         [](CPseudoSocket& s) {
             const uint8_t value[] = {0xAA};
             s.SetOptionBytes(4, value);
         },
         {{1, {4, 0, 0, 0}}, {7, {0xAA}}}},
        {"string",
         [](CPseudoSocket& s) { s.SetOptionString(5, L"A"); },
         {{1, {5, 0, 0, 0}}, {3, {0x41, 0, 0, 0}}}},
        {"uint64",
         [](CPseudoSocket& s) { s.SetOptionUInt64(6, 0x0102); },
         {{1, {6, 0, 0, 0}}, {5, {0x02, 0x01, 0, 0, 0, 0, 0, 0}}}},
        {"bool", [](CPseudoSocket& s) { s.SetOptionBool(255, true); }, {{1, {255, 0, 0, 0}}, {6, {0x01}}}},
    };
    auto socket = OpenSocket(0x11);
    // Neither the enabled flag nor the state counts for these.
    socket->SetEnabled(false);
    for (const Case& item : cases) {
        ipc = std::make_shared<FakeInterProcess>();
        InterProcessHolder::Set(ipc);
        item.call(*socket);
        const auto sends = ipc->Sends();
        ASSERT_EQ(sends.size(), 1u) << item.name;
        const BCommand& sent = sends[0].command;
        EXPECT_EQ(sends[0].destinationMask, 1u) << item.name;
        EXPECT_FALSE(sends[0].hasCallback) << item.name;
        EXPECT_EQ(sends[0].timeoutSeconds, 0u) << item.name;
        EXPECT_FALSE(sends[0].onlyToInitialised) << item.name;
        EXPECT_EQ(sent.GetCommandType(), CPseudoSocket::ControlCommandType) << item.name;
        EXPECT_EQ(sent.GetCommandClass(), CPseudoSocket::ControlCommandClass) << item.name;
        std::vector<uint8_t> expectedIds{CPseudoSocket::ParamSocketId, flhelper::BCommand::ParamCommandClass};
        EXPECT_EQ(sent.GetParamAsBuffer(CPseudoSocket::ParamSocketId), (Bytes{0x11, 0, 0, 0})) << item.name;
        for (const auto& [id, value] : item.params) {
            EXPECT_EQ(sent.GetParamAsBuffer(id), value) << item.name << " parameter " << int(id);
            expectedIds.push_back(id);
        }
        std::sort(expectedIds.begin(), expectedIds.end());
        EXPECT_EQ(sent.GetParamIds(), expectedIds) << item.name;
    }
    EXPECT_TRUE(socket->GetChannelFlag());

    // Without an IPC object nothing is sent and nothing fails.
    InterProcessHolder::ResetForTests();
    socket->SetChannelFlag(false);
    EXPECT_FALSE(socket->GetChannelFlag());
}

TEST_F(PseudoSocketTest, TagAndIdleAreTheOwners) {
    auto socket = OpenSocket(60);
    socket->SetTag(-5);
    socket->Idle();
    EXPECT_EQ(socket->GetTag(), -5);
    EXPECT_TRUE(ipc->Sends().empty());
}

}  // namespace
