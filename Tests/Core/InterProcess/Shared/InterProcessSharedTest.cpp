#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Application/Shared/CPseudoSocket.h"
#include "Application/Shared/NameCache.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/IIpcCommandHandler.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Object/FakeProcessConnector.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"
#include "Core/InterProcess/Shared/TestInterProcessShared.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/MockSettings.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::IInterProcessBase;
using flinterprocessbase::InterProcessHolder;
using flinterprocessbase::SecureNetwork;
using flprocessconnector::ProcessConnector;
using flshared::CPseudoSocket;
using fltest::FakeProcessConnector;
using fltest::TestInterProcessShared;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t OwnType = IInterProcessBase::UserInterfaceProcessType;

BCommand Command(uint8_t commandClass, uint8_t type) { return BCommand(type, commandClass); }
flstd::ByteArrayWrapper Wrap(const Bytes& bytes) {
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

// The object in state 3 over a recording connector, installed as the process's IPC object, so that every
// command it sends is seen as it leaves.
class InterProcessSharedTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_object =
            std::make_shared<TestInterProcessShared>(OwnType, flversion::BuildVersion(15, 8, 3, L"", ""));
        m_object->SetStopWaitForTests(boost::posix_time::milliseconds(0));
        m_connector = std::make_shared<FakeProcessConnector>();
        m_object->StoreConnector(m_connector);
        m_object->SetState(IInterProcessBase::StateInitialised);
        InterProcessHolder::Set(m_object);
    }
    void TearDown() override {
        InterProcessHolder::ResetForTests();
        if (m_object) m_object->StopCommunication(1);
        m_object.reset();
        m_connector.reset();
        flshared::NameCache::SetInstanceForTests(nullptr);
        flshared::SettingsHolder::ResetForTests();
        flversion::ResetEditionIdForTests();
        CPseudoSocket::ResetRegistryForTests();
        CoreRuntime::TearDown();
    }

    // The sent commands of the class and type.
    std::vector<BCommand> SentOf(uint8_t commandClass, uint8_t type) const {
        std::vector<BCommand> found;
        for (const BCommand& command : m_connector->Sent()) {
            if (command.GetCommandClass() == commandClass && command.GetCommandType() == type)
                found.push_back(command);
        }
        return found;
    }

    void Receive(const BCommand& command) { m_object->ProcessCommand(std::make_shared<BCommand>(command)); }

    std::shared_ptr<TestInterProcessShared> m_object;
    std::shared_ptr<FakeProcessConnector> m_connector;
};

TEST_F(InterProcessSharedTest, WakeupSendersCarryTheIdentifierAndExactlyOneValueParameter) {
    struct Case {
        const char* name;
        std::function<void(TestInterProcessShared&)> send;
        uint8_t valueParameter;
        Bytes value;
    };
    const std::vector<Case> cases = {
        {"byte", [](auto& object) { object.SendWakeupCommandInt(0x58, true); }, 4, {0x01}},
        {"u64",
         [](auto& object) { object.SendWakeupCommandUInt64(0x58, 0x0102030405060708); },
         3,
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"bytes",
         [](auto& object) {
             object.SendWakeupCommandString(0x58, Wrap({0xAA, 0xBB}));
         },
         6,
         {0xAA, 0xBB}},
        {"empty wide text",
         [](auto& object) { object.SendWakeupCommandWideString(0x58, L""); },
         5,
         {0x00, 0x00}},
        {"wide text",
         [](auto& object) { object.SendWakeupCommandWideString(0x58, L"Hi"); },
         5,
         {0x48, 0x00, 0x69, 0x00, 0x00, 0x00}},
    };
    for (const Case& item : cases) {
        const std::size_t before = SentOf(1, 23).size();
        item.send(*m_object);
        const auto sent = SentOf(1, 23);
        ASSERT_EQ(before + 1, sent.size()) << item.name;
        const BCommand& command = sent.back();
        EXPECT_EQ(1, command.GetParamInt32(253).second) << item.name;
        EXPECT_EQ((Bytes{0x58, 0x00, 0x00, 0x00}), command.GetParamAsBuffer(1)) << item.name;
        EXPECT_EQ(item.value, command.GetParamAsBuffer(item.valueParameter)) << item.name;
        for (const uint8_t other : {3, 4, 5, 6}) {
            if (other != item.valueParameter) {
                EXPECT_FALSE(command.HasParam(other)) << item.name << " " << +other;
            }
        }
    }
}

// Records the class-1 commands offered to it.
class RecordingHandler : public flinterprocessbase::IIpcCommandHandler {
public:
    bool HandleIpcCommand(std::shared_ptr<BCommand> command) override {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(*command);
        return true;
    }
    std::vector<BCommand> Seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::vector<BCommand> m_seen;
};

TEST_F(InterProcessSharedTest, AMessageBoxRequestGoesToTheUserInterfaceProcess) {
    // This object is the user-interface process (type 2): the request reaches its own class-1 handlers
    // and nothing leaves over the connector.
    auto handler = std::make_shared<RecordingHandler>();
    flinterprocessbase::PrioritizedHandler entry;
    entry.priority = 1;
    entry.handler = handler;
    m_object->RegisterHandler(1, {4}, entry);

    m_object->ShowGuiMessageBox(L"m", L"t");

    const auto seen = handler->Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(4, seen[0].GetCommandType());
    EXPECT_EQ(L"m", seen[0].GetParamString(3).second);
    EXPECT_EQ(L"t", seen[0].GetParamString(2).second);
    EXPECT_TRUE(SentOf(1, 4).empty());
}

TEST_F(InterProcessSharedTest, WakeupCommandsAreIgnoredInThisEditionAndForwardedOrLoggedElsewhere) {
    struct Case {
        const char* name;
        uint32_t edition;  // 0: none set
        uint8_t type;
        bool forwarded;
        bool logged;
    };
    const Case cases[] = {
        {"meeting-join type 5", 10, 5, false, false},       {"meeting-join type 9", 10, 9, false, false},
        {"spontaneous-support type 5", 2, 5, false, false}, {"meeting-brand type 5", 28, 5, true, false},
        {"meeting-brand type 9", 28, 9, false, true},       {"no edition type 5", 0, 5, true, false},
    };
    // Started before any edition is set: the log's folder depends on the edition.
    fltest::LogCapture log;
    for (const Case& item : cases) {
        flversion::ResetEditionIdForTests();
        if (item.edition != 0) flversion::SetEditionId(item.edition);
        log.Clear();
        const std::size_t before = SentOf(1, 70).size();
        BCommand wakeup = Command(13, item.type);
        wakeup.AddParam(1, Wrap({0x01, 0x02}));
        wakeup.AddParamUInt32(2, 7);
        wakeup.AddParam(3, Wrap({0xFF}));
        Receive(wakeup);

        const auto sent = SentOf(1, 70);
        ASSERT_EQ(before + (item.forwarded ? 1 : 0), sent.size()) << item.name;
        if (item.forwarded) {
            EXPECT_EQ(1, sent.back().GetParamInt32(253).second) << item.name;
            EXPECT_EQ((Bytes{0x01, 0x02}), sent.back().GetParamAsBuffer(1)) << item.name;
            EXPECT_EQ((Bytes{0x07, 0x00, 0x00, 0x00}), sent.back().GetParamAsBuffer(2)) << item.name;
            EXPECT_EQ((Bytes{0xFF}), sent.back().GetParamAsBuffer(3)) << item.name;
        }
        EXPECT_EQ(item.logged, log.Contains(LogLevelInfo, L"Unknown WakeupCommand received: 9")) << item.name;
        EXPECT_EQ(item.logged ? 1u : 0u, log.Count(L"WakeupCommand")) << item.name;
    }
}

TEST_F(InterProcessSharedTest, ASettingChangedElsewhereIsWrittenWithThePreviousValueWhenGiven) {
    struct Case {
        const char* name;
        bool withPrevious;
        flsettings::SettingValue expectedPrevious;
    };
    const Case cases[] = {
        {"without parameter 4", false, flsettings::SettingValue()},
        {"with parameter 4", true, flsettings::SettingValue(int32_t{3})},
    };
    for (const Case& item : cases) {
        auto settings = std::make_shared<testing::NiceMock<fltest::MockSettings>>();
        flshared::SettingsHolder::Set(settings);
        EXPECT_CALL(*settings, SetRemoteableValue(std::wstring(L"ChatToThisMachine"), item.expectedPrevious,
                                                  flsettings::SettingValue(int32_t{5})))
            .Times(1);
        BCommand change = Command(1, 3);
        change.AddParamString(1, L"ChatToThisMachine");
        flhelper::AddParamAny(change, 2, flsettings::SettingValue(int32_t{5}), 5);
        if (item.withPrevious) flhelper::AddParamAny(change, 4, flsettings::SettingValue(int32_t{3}), 6);
        Receive(change);
        testing::Mock::VerifyAndClearExpectations(settings.get());
        flshared::SettingsHolder::ResetForTests();
    }

    // Without a settings object the change is dropped.
    fltest::LogCapture log;
    BCommand change = Command(1, 3);
    change.AddParamString(1, L"ChatToThisMachine");
    Receive(change);
    EXPECT_FALSE(log.Contains(L"not handled"));
}

TEST_F(InterProcessSharedTest, SomeControlTypesAreDroppedAndOthersFallBackToTheBase) {
    struct Case {
        uint8_t type;
        bool reachesTheBase;
    };
    for (const Case& item : {Case{141, false}, Case{145, false}, Case{146, false}, Case{99, true}}) {
        fltest::LogCapture log;
        Receive(Command(1, item.type));
        EXPECT_EQ(item.reachesTheBase, log.Contains(L"ProcessControlCommand Command " +
                                                    std::to_wstring(item.type) + L" not handled"))
            << +item.type;
        EXPECT_TRUE(m_connector->Sent().empty()) << +item.type;
    }
}

// A name cache that records what the IPC layer hands it.
class RecordingNameCache : public flshared::NameCache {
public:
    std::wstring LookupNameSecond(uint32_t /*id*/) override { return {}; }
    std::wstring LookupNameThird(uint32_t /*id*/) override { return {}; }
    void ReceivedPush(const BCommand& command) override { Add("push", command); }
    void ReceivedQuery(const BCommand& command) override { Add("query", command); }
    std::vector<std::string> Seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    void Add(const std::string& what, const BCommand& command) {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(what + ":" + std::to_string(command.GetParamUInt32(1).second));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

TEST_F(InterProcessSharedTest, NameQueriesAndPushesGoToTheInstalledNameCacheOnly) {
    BCommand query = Command(1, 62);
    query.AddParamUInt32(1, 11);
    BCommand push = Command(1, 63);
    push.AddParamUInt32(1, 12);

    // Without a cache both are dropped.
    fltest::LogCapture log;
    Receive(query);
    Receive(push);
    EXPECT_FALSE(log.Contains(L"not handled"));

    auto cache = std::make_shared<RecordingNameCache>();
    flshared::NameCache::SetInstanceForTests(cache);
    Receive(query);
    Receive(push);
    EXPECT_EQ((std::vector<std::string>{"query:11", "push:12"}), cache->Seen());
    EXPECT_TRUE(m_connector->Sent().empty());
}

TEST_F(InterProcessSharedTest, ASecureNetworkDeliveryReachesTheRegisteredCallbackAndIsAcknowledged) {
    const auto secureNetwork = SecureNetwork::GetInstance();
    std::vector<flsecurenetwork::SecureNetworkData> received;
    auto handle = secureNetwork->RegisterBCommandCallback(
        9, [&received](flsecurenetwork::SecureNetworkData data) { received.push_back(std::move(data)); });
    ASSERT_TRUE(handle);
    const auto registrations = SentOf(1, SecureNetwork::TypeRegister);
    ASSERT_EQ(1u, registrations.size());

    BCommand inner(3, 9);
    inner.AddParamUInt32(1, 77);
    BCommand envelope(SecureNetwork::EnvelopeCommandType, SecureNetwork::EnvelopeCommandClass);
    envelope.AddParamUInt32(1, 1001);
    envelope.AddParamUInt32(2, 1002);
    envelope.AddParam(3, inner.Serialize());
    envelope.AddParamUInt32(5, 42);
    BCommand delivery = Command(1, SecureNetwork::TypeDelivery);
    delivery.AddParam(1, registrations[0].GetParam(1));
    delivery.AddParam(2, envelope.Serialize());
    Receive(delivery);

    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(1001u, received[0].senderId);
    EXPECT_EQ(1002u, received[0].targetId);
    EXPECT_EQ(77u, received[0].command.GetParamUInt32(1).second);
    received.clear();  // Nobody answered: released unanswered, it is acknowledged as not handled.
    const auto acknowledgements = SentOf(1, SecureNetwork::TypeDeliveryAcknowledge);
    ASSERT_EQ(1u, acknowledgements.size());
    EXPECT_EQ(42u, acknowledgements[0].GetParamUInt32(1).second);
    EXPECT_EQ(6u, acknowledgements[0].GetParamUInt32(2).second);
}

TEST_F(InterProcessSharedTest, AnAcknowledgementReachesItsSendAndPendingSendsFailWhenTheChannelGoes) {
    struct Outcome {
        uint32_t send = 0;
        boost::system::error_code error;
        BCommand answer;
    };
    enum class Trigger { DisconnectReceived, StopCommunication, Destruction };
    struct Case {
        const char* name;
        Trigger trigger;
    };
    for (const Case& item :
         {Case{"Control_DisconnectIPC", Trigger::DisconnectReceived},
          Case{"StopCommunication", Trigger::StopCommunication}, Case{"destruction", Trigger::Destruction}}) {
        ASSERT_TRUE(m_object) << item.name;  // Destruction comes last.
        // Before the instance: what it still fails when it dies lands here.
        std::vector<Outcome> outcomes;
        const auto secureNetwork = SecureNetwork::GetInstance();
        const std::size_t sendsBefore = SentOf(1, SecureNetwork::TypeSend).size();
        for (uint32_t send = 0; send < 3; ++send) {
            secureNetwork->SendBCommand(
                5, Command(9, 1),
                [&outcomes, send](const boost::system::error_code& error, const BCommand& answer) {
                    outcomes.push_back({send, error, answer});
                });
        }
        ASSERT_EQ(sendsBefore + 3, SentOf(1, SecureNetwork::TypeSend).size()) << item.name;
        // The first is answered by the network side (type 76 names acknowledgement 0).
        BCommand acknowledgement = Command(1, SecureNetwork::TypeAcknowledge);
        acknowledgement.AddParamUInt32(2, 0);
        acknowledgement.AddParamUInt32(3, 0);
        acknowledgement.AddParamNarrowString(4, "system");
        Receive(acknowledgement);
        ASSERT_EQ(1u, outcomes.size()) << item.name;
        EXPECT_FALSE(outcomes[0].error) << item.name;

        switch (item.trigger) {
            case Trigger::DisconnectReceived: {
                BCommand disconnect = Command(1, 22);
                disconnect.AddParamUInt32(2, 1);
                Receive(disconnect);
                break;
            }
            case Trigger::StopCommunication:
                m_object->StopCommunication(1);
                break;
            case Trigger::Destruction:
                InterProcessHolder::ResetForTests();
                m_object.reset();
                break;
        }
        ASSERT_EQ(3u, outcomes.size()) << item.name;
        for (uint32_t failed = 1; failed < 3; ++failed) {
            EXPECT_EQ(failed, outcomes[failed].send) << item.name;  // In ascending id order.
            EXPECT_EQ(flhelper::DeviceManagement::MakeErrorCode(16), outcomes[failed].error) << item.name;
            EXPECT_STREQ("ManagedDevice", outcomes[failed].error.category().name()) << item.name;
            EXPECT_EQ(BCommand(), outcomes[failed].answer) << item.name;
        }
        EXPECT_EQ(0u, secureNetwork->PendingAcknowledgementCount()) << item.name;
    }
}

TEST_F(InterProcessSharedTest, ASessionEndClosesItsPseudoSocketWithTheReasonAndWakesItsReceiver) {
    struct Case {
        const char* name;
        std::optional<bool> reason;
        bool expectedReason;
    };
    for (const Case& item : {Case{"no parameter 1", std::nullopt, false}, Case{"reason true", true, true},
                             Case{"reason false", false, false}}) {
        auto socket = CPseudoSocket::Create();
        CPseudoSocket::Register(socket, 31);
        auto bystander = CPseudoSocket::Create();
        CPseudoSocket::Register(bystander, 32);
        std::promise<void> started;
        auto waiting = std::async(std::launch::async, [&socket, &started] {
            BCommand command;
            started.set_value();
            return socket->Receive(command, true, std::chrono::milliseconds(0));
        });
        started.get_future().wait();

        BCommand ended = Command(2, 4);
        ended.AddParamUInt32(252, 31);
        if (item.reason) ended.AddParamBool(1, *item.reason);
        Receive(ended);

        const int answer = waiting.get();
        EXPECT_TRUE(answer == CPseudoSocket::ReceiveClosing || answer == CPseudoSocket::ReceiveClosed)
            << item.name << " answered " << answer;
        EXPECT_TRUE(socket->IsClosed()) << item.name;
        EXPECT_EQ(item.expectedReason, socket->GetCloseReason()) << item.name;
        EXPECT_FALSE(bystander->IsClosed()) << item.name;
        CPseudoSocket::ResetRegistryForTests();
    }
}

TEST_F(InterProcessSharedTest, ASessionEndForAnUnknownSessionOrAnotherClass2TypeClosesNothing) {
    auto socket = CPseudoSocket::Create();
    CPseudoSocket::Register(socket, 31);
    BCommand unknown = Command(2, 4);
    unknown.AddParamUInt32(252, 99);
    Receive(unknown);
    BCommand otherType = Command(2, 5);
    otherType.AddParamUInt32(252, 31);
    Receive(otherType);
    EXPECT_FALSE(socket->IsClosed());
    EXPECT_EQ(CPseudoSocket::StateOpen, socket->GetState());
}

TEST_F(InterProcessSharedTest, LoggingSettingsAreAppliedAgainOnlyAfterAnInitialisationOverASocket) {
    struct Case {
        const char* name;
        int connectorType;
        bool applied;
    };
    auto settings = std::make_shared<testing::NiceMock<fltest::MockSettings>>();
    ON_CALL(*settings, GetInt(std::wstring(L"Log_Level"))).WillByDefault(testing::Return(300));
    ON_CALL(*settings, GetBool(std::wstring(L"Logging"))).WillByDefault(testing::Return(true));
    flshared::SettingsHolder::Set(settings);
    for (const Case& item :
         {Case{"socket", 1, true}, Case{"in-process", 2, false}, Case{"kind 3", 3, true}}) {
        fltest::LogCapture log;  // Level 0.
        m_object->StoreConnector(std::make_shared<FakeProcessConnector>(
            static_cast<ProcessConnector::ProcessConnectorType>(item.connectorType)));
        m_object->ReapplyLogSettings();
        EXPECT_EQ(item.applied ? 300 : 0, GetLogLevel()) << item.name;
    }
    SetLogLevel(0);
    m_object->StoreConnector(m_connector);
}

TEST_F(InterProcessSharedTest, StopCommunicationJoinsAndReleasesTheWorkerThread) {
    std::promise<void> release;
    std::atomic<bool> finished{false};
    auto thread = std::make_shared<std::thread>([released = release.get_future(), &finished]() mutable {
        released.wait();
        finished = true;
    });
    m_object->SetWorkerThread(thread);
    release.set_value();

    m_object->StopCommunication(1);

    EXPECT_TRUE(finished);
    EXPECT_FALSE(thread->joinable());
    EXPECT_EQ(nullptr, m_object->GetWorkerThread());
}

TEST_F(InterProcessSharedTest, DestructionWithTheWorkerThreadStillHeldIsLoggedAndDoesNotEndTheProcess) {
    fltest::LogCapture log;
    std::promise<void> ran;
    auto ranFuture = ran.get_future();
    m_object->SetWorkerThread(std::make_shared<std::thread>([&ran] { ran.set_value(); }));
    ranFuture.wait();
    InterProcessHolder::ResetForTests();
    m_object.reset();
    EXPECT_TRUE(log.Contains(LogLevelCritical, L"IPC deleted but thread or timer still alive"));
}

}  // namespace
