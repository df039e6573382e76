#include <gtest/gtest.h>

#include <boost/uuid/uuid_io.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Cipher/CipherAESGCM.h"
#include "Core/Helper/Crypto/Cipher/CipherRSA.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/RouterCommand/CRCmdAck.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Base/NetworkCallbackHandleBase.h"
#include "Core/InterProcess/CallbackMap/IPCCallbackMap.h"
#include "Core/Management/ControlCenter/ControlCenterCallbackHandle.h"
#include "Core/Management/ControlCenter/ControlCenterIPCImplementation.h"
#include "Core/Management/ControlCenter/FakeNetworkSide.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flclientbase::DeviceManagement::ControlCenterImplementationInterface;
using flinterprocessbase::DeviceManagement::ControlCenterIPCImplementation;
using AccountInfo = ControlCenterImplementationInterface::AccountInfo;
using CallbackData = ControlCenterImplementationInterface::CallbackData;
using Bytes = flstd::ByteArrayWrapper;

// One RSA key pair for the whole program: generating one is slow.
std::shared_ptr<flencrypt::CryptoKeyRSA> TestRsaKey() {
    static const auto key = std::make_shared<flencrypt::CryptoKeyRSA>(false, flencrypt::RandomSource(), 1024);
    return key;
}

Bytes Int32Bytes(int32_t value) {
    flhelper::BCommand command;
    command.AddParamInt32(1, value);
    return command.GetParam(1);
}
Bytes UInt32Bytes(uint32_t value) {
    flhelper::BCommand command;
    command.AddParamUInt32(1, value);
    return command.GetParam(1);
}
Bytes UInt8Bytes(uint8_t value) { return Bytes(&value, 1); }
Bytes UuidBytes(const boost::uuids::uuid& id) { return Bytes(id.data, 16); }

boost::uuids::uuid UuidParam(const flhelper::BCommand& message, uint8_t id) {
    const auto [length, value] = message.GetParamUuid(id);
    EXPECT_EQ(16u, length) << "parameter " << int(id);
    return value;
}

flhelper::BCommand SamplePacket(uint8_t type = 3, uint8_t commandClass = 20) {
    flhelper::BCommand packet(type, commandClass);
    packet.AddParamUInt32(1, 4711);
    return packet;
}

// A function-6 message forwarding `data` to the registration `callbackId`, with the acknowledgement ID.
flhelper::BCommand PacketMessage(const CallbackData& data, const boost::uuids::uuid& callbackId,
                                 uint32_t ackId) {
    flhelper::BCommand message = fltest::FakeNetworkSide::Message(6);
    message.AddParamByteArray(2, data.Serialize());
    message.AddParamUInt32(3, ackId);
    message.AddParamUuid(4, callbackId);
    return message;
}

CallbackData DataWith(const flhelper::BCommand& command) {
    CallbackData data;
    data.command = std::make_shared<flhelper::BCommand>(command);
    data.senderId = 1234;
    data.accountId = 77;
    data.accountSubId = 3;
    return data;
}

class ControlCenterIPCImplementationTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_network = std::make_shared<fltest::FakeNetworkSide>();
        flinterprocessbase::InterProcessHolder::Set(m_network);
        m_controlCenter = ControlCenterIPCImplementation::GetInstance();
    }

    // The function-5 messages sent so far.
    std::vector<flhelper::BCommand> Acknowledgements() const {
        std::vector<flhelper::BCommand> found;
        for (const auto& message : m_network->Messages()) {
            if (message.GetParamUInt32(1).second == 5) found.push_back(message);
        }
        return found;
    }

    std::shared_ptr<fltest::FakeNetworkSide> m_network;
    std::shared_ptr<ControlCenterIPCImplementation> m_controlCenter;
};

TEST_F(ControlCenterIPCImplementationTest, GetInstanceKeepsOneObjectUntilTheTestReset) {
    EXPECT_EQ(m_controlCenter, ControlCenterIPCImplementation::GetInstance());
    EXPECT_EQ(nullptr, m_controlCenter->QueryServiceSide());
    ControlCenterIPCImplementation::ResetForTests();
    EXPECT_NE(m_controlCenter, ControlCenterIPCImplementation::GetInstance());
}

// Each operation sends one message with exactly the parameters of its function.
TEST_F(ControlCenterIPCImplementationTest, OutgoingMessagesCarryTheParametersOfTheirFunction) {
    const auto key = TestRsaKey();
    const boost::uuids::uuid argument = GenerateRandomUuid();
    auto account = std::make_shared<AccountInfo>();
    account->accountId = 5;
    const flhelper::BCommand packet = SamplePacket();
    const auto result = [](const boost::system::error_code&, const flhelper::BCommand&) {};
    // A parameter that must hold a 16-byte callback ID whose value the table cannot know.
    const std::optional<Bytes> anyUuid;
    // The registration's handle lives through the check (its release sends a message of its own).
    std::shared_ptr<flinterprocessbase::NetworkCallbackHandleBase> kept;
    struct Case {
        std::string name;
        std::function<void(ControlCenterIPCImplementation&)> call;
        uint32_t function;
        std::map<uint8_t, std::optional<Bytes>> parameters;
        bool onlyWhenRunning;
    };
    const std::vector<Case> cases = {
        {"RegisterPacketCallback",
         [&kept](auto& cc) { kept = cc.RegisterPacketCallback(5, 9, [](const CallbackData&) {}); },
         1,
         {{2, Int32Bytes(5)}, {3, UInt8Bytes(9)}, {4, anyUuid}},
         false},
        {"SendKeyRequest without key",
         [](auto& cc) { cc.SendKeyRequest(-3, 7, 8, nullptr, {}); },
         2,
         {{2, Int32Bytes(-3)}, {3, UInt32Bytes(7)}, {4, UInt32Bytes(8)}, {6, anyUuid}},
         false},
        {"SendKeyRequest with key",
         [key](auto& cc) { cc.SendKeyRequest(1, 2, 3, key, {}); },
         2,
         {{2, Int32Bytes(1)},
          {3, UInt32Bytes(2)},
          {4, UInt32Bytes(3)},
          {5, key->ExportPublicKey()},
          {6, anyUuid}},
         false},
        {"SendPacket",
         [&](auto& cc) { cc.SendPacket(11, packet, result, account); },
         3,
         {{2, Int32Bytes(11)}, {3, packet.Serialize()}, {4, Int32Bytes(1)}, {5, account->Serialize()}},
         true},
        {"SendPacket bare",
         [&](auto& cc) { cc.SendPacket(-1, packet, {}, nullptr); },
         3,
         {{2, Int32Bytes(-1)}, {3, packet.Serialize()}},
         true},
        {"SendPacketWithArgument",
         [&](auto& cc) { cc.SendPacketWithArgument(11, packet, result, 42, account); },
         4,
         {{2, Int32Bytes(11)},
          {3, packet.Serialize()},
          {4, Int32Bytes(1)},
          {5, Int32Bytes(42)},
          {6, account->Serialize()}},
         true},
        {"SendPacketWithArgument bare",
         [&](auto& cc) { cc.SendPacketWithArgument(11, packet, {}, 42, nullptr); },
         4,
         {{2, Int32Bytes(11)}, {3, packet.Serialize()}, {5, Int32Bytes(42)}},
         true},
        {"SetOptionFlags",
         [](auto& cc) { cc.SetOptionFlags(2, 2); },
         7,
         {{2, Int32Bytes(2)}, {3, Int32Bytes(2)}},
         false},
        {"DeleteAllManagers", [](auto& cc) { cc.DeleteAllManagers({}); }, 8, {{2, anyUuid}}, false},
        {"SendAccountRequest",
         [&](auto& cc) {
             cc.SendAccountRequest(
                 6, packet, account, [](auto, bool) {}, result);
         },
         9,
         {{2, Int32Bytes(6)},
          {3, packet.Serialize()},
          {4, account->Serialize()},
          {5, Int32Bytes(1)},
          {6, anyUuid}},
         true},
        {"SendAccountRequest without callbacks",
         [&](auto& cc) { cc.SendAccountRequest(6, packet, account, {}, {}); },
         9,
         {{2, Int32Bytes(6)}, {3, packet.Serialize()}, {4, account->Serialize()}},
         true},
        {"SendIdentityRequest",
         [&](auto& cc) { cc.SendIdentityRequest(1, -2, 3, argument, packet, result); },
         11,
         {{2, packet.Serialize()},
          {3, Int32Bytes(1)},
          {4, Int32Bytes(-2)},
          {5, Int32Bytes(3)},
          {6, UuidBytes(argument)},
          {7, Int32Bytes(1)}},
         true},
        {"GetKey",
         [&](auto& cc) { cc.GetKey(argument, {}); },
         12,
         {{2, anyUuid}, {3, UuidBytes(argument)}},
         false},
        {"LookupKeyFlags",
         [&](auto& cc) { cc.LookupKeyFlags(argument, {}); },
         13,
         {{2, anyUuid}, {3, UuidBytes(argument)}},
         false},
        {"SendValuePair",
         [](auto& cc) { cc.SendValuePair(5, 6); },
         15,
         {{2, Int32Bytes(6)}, {3, Int32Bytes(5)}},
         false},
        {"QuerySwitch", [](auto& cc) { cc.QuerySwitch({}); }, 16, {{2, anyUuid}}, false},
        {"SetSwitch",
         [](auto& cc) { cc.SetSwitch(true, {}); },
         17,
         {{2, anyUuid}, {3, UInt8Bytes(1)}},
         false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ControlCenterIPCImplementation::ResetForTests();
        const auto network = std::make_shared<fltest::FakeNetworkSide>();
        flinterprocessbase::InterProcessHolder::Set(network);
        testCase.call(*ControlCenterIPCImplementation::GetInstance());
        const auto sends = network->Sends();
        ASSERT_EQ(1u, sends.size());
        const auto& send = sends.front();
        EXPECT_EQ(1u, send.destinationMask);
        EXPECT_EQ(0u, send.timeoutSeconds);
        EXPECT_FALSE(send.hasCallback);
        EXPECT_EQ(testCase.onlyWhenRunning, send.onlyToInitialised);
        const flhelper::BCommand& message = send.command;
        EXPECT_EQ(71, message.GetCommandType());
        EXPECT_EQ(1, message.GetCommandClass());
        EXPECT_EQ(UInt32Bytes(testCase.function), message.GetParam(1));
        std::vector<uint8_t> expectedIds = {1};
        for (const auto& [id, bytes] : testCase.parameters) {
            expectedIds.push_back(id);
            if (bytes) {
                EXPECT_EQ(*bytes, message.GetParam(id)) << "parameter " << int(id);
            } else {
                EXPECT_EQ(16u, message.GetParamLength(id)) << "parameter " << int(id);
            }
        }
        expectedIds.push_back(flhelper::BCommand::ParamCommandClass);
        EXPECT_EQ(expectedIds, message.GetParamIds());
    }
}

TEST_F(ControlCenterIPCImplementationTest, PacketsReachOnlyTheRegistrationWhoseIdTheyCarry) {
    std::vector<std::string> calls;
    auto first = m_controlCenter->RegisterPacketCallback(
        20, 3, [&](const CallbackData& data) { calls.push_back("first " + std::to_string(data.senderId)); });
    auto second = m_controlCenter->RegisterPacketCallback(
        20, 3, [&](const CallbackData&) { calls.push_back("second"); });
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    const auto messages = m_network->Messages();
    ASSERT_EQ(2u, messages.size());
    const auto firstId = UuidParam(messages[0], 4);
    const auto secondId = UuidParam(messages[1], 4);
    EXPECT_NE(firstId, secondId);

    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket(3, 20)), firstId, 0));
    EXPECT_EQ(std::vector<std::string>{"first 1234"}, calls);
    // Another class or type under the same callback ID reaches nobody.
    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket(4, 20)), firstId, 0));
    EXPECT_EQ(1u, calls.size());
    // The inner command selects the registration when present.
    CallbackData inner = DataWith(SamplePacket(9, 9));
    inner.innerCommand = std::make_shared<flhelper::BCommand>(SamplePacket(3, 20));
    fltest::FakeNetworkSide::Deliver(PacketMessage(inner, secondId, 0));
    EXPECT_EQ((std::vector<std::string>{"first 1234", "second"}), calls);

    first->Release();
    const flhelper::BCommand release = m_network->LastMessage();
    EXPECT_EQ(UInt32Bytes(14), release.GetParam(1));
    EXPECT_EQ(Int32Bytes(20), release.GetParam(2));
    EXPECT_EQ(UInt8Bytes(3), release.GetParam(3));
    EXPECT_EQ(UuidBytes(firstId), release.GetParam(4));
    // Released: packets no longer arrive, and releasing again (or destroying) sends nothing more.
    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket(3, 20)), firstId, 0));
    first->Release();
    first.reset();
    EXPECT_EQ(3u, m_network->Sends().size());
    EXPECT_EQ(2u, calls.size());
}

TEST_F(ControlCenterIPCImplementationTest, ReleasingWithoutIpcObjectLogsAndSendsNothing) {
    fltest::LogCapture log;
    auto handle = m_controlCenter->RegisterPacketCallback(20, 3, [](const CallbackData&) {});
    ASSERT_TRUE(handle);
    EXPECT_TRUE(
        log.Contains(LogLevelInfo,
                     L"ControlCenterIPCImplementation::RegisterPacketCallback(): CC: 20, CT: 3, "
                     L"CallbackID: " +
                         flstd::Utf8ToWide(boost::uuids::to_string(UuidParam(m_network->LastMessage(), 4)))));
    flinterprocessbase::InterProcessHolder::Set(nullptr);
    handle.reset();
    EXPECT_TRUE(log.Contains(LogLevelVerbose,
                             L"ControlCenterCallbackHandle::ControlCenterCallbackHandle ipcBase is NULL"));
    EXPECT_EQ(1u, m_network->Sends().size());
}

TEST_F(ControlCenterIPCImplementationTest, WithoutNetworkProcessRequestsWithResultFailAtOnceAndOthersQueue) {
    m_network->SetNetworkProcessRunning(false);
    std::vector<std::string> results;
    const auto recordResult = [&](const boost::system::error_code& error, const flhelper::BCommand& answer) {
        results.push_back(std::string(error.category().name()) + " " + std::to_string(error.value()) + " " +
                          error.message() + " " + std::to_string(answer.GetCommandType()) + "/" +
                          std::to_string(answer.GetCommandClass()) + "/" +
                          std::to_string(answer.GetParamCount()));
    };
    m_controlCenter->SendPacket(1, SamplePacket(), recordResult, nullptr);
    EXPECT_EQ(std::vector<std::string>{"ManagedDevice 16 IPC not available 0/0/0"}, results);
    m_controlCenter->SendPacketWithArgument(1, SamplePacket(), recordResult, 2, nullptr);
    m_controlCenter->SendIdentityRequest(1, 2, 3, {}, SamplePacket(), recordResult);
    EXPECT_EQ(3u, results.size());

    std::vector<std::string> accounts;
    m_controlCenter->SendAccountRequest(
        1, SamplePacket(), std::make_shared<AccountInfo>(),
        [&](std::shared_ptr<AccountInfo> account, bool ok) {
            accounts.push_back((account ? "account " : "none ") + std::string(ok ? "true" : "false"));
        },
        recordResult);
    EXPECT_EQ(std::vector<std::string>{"none false"}, accounts);
    EXPECT_EQ(4u, results.size());

    // The other requests wait in the channel.
    bool answered = false;
    m_controlCenter->QuerySwitch([&](bool) { answered = true; });
    m_controlCenter->SetOptionFlags(0, 2);
    EXPECT_EQ(2u, m_network->HeldCount());
    EXPECT_FALSE(answered);

    // A registration that the IPC object refuses gives no handle, and its slot never runs.
    m_network->SetNetworkProcessRunning(true);
    m_network->SetMode(fltest::FakeInterProcess::Mode::Refuse);
    bool called = false;
    EXPECT_EQ(nullptr,
              m_controlCenter->RegisterPacketCallback(20, 3, [&](const CallbackData&) { called = true; }));
    const auto refusedId = UuidParam(m_network->LastMessage(), 4);
    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket(3, 20)), refusedId, 0));
    EXPECT_FALSE(called);
}

TEST_F(ControlCenterIPCImplementationTest, AcknowledgementsReportTheSubscribersResult) {
    fltest::LogCapture log;
    const auto callbackId = GenerateRandomUuid();
    // Ack ID 0: nothing is acknowledged.
    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket()), callbackId, 0));
    EXPECT_TRUE(Acknowledgements().empty());

    // No subscriber: "not handled".
    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket()), callbackId, 7));
    auto acks = Acknowledgements();
    ASSERT_EQ(1u, acks.size());
    EXPECT_EQ(1u, m_network->Sends().back().destinationMask);
    EXPECT_EQ(UInt32Bytes(7), acks[0].GetParam(2));
    EXPECT_EQ(4, acks[0].GetParamInt32(3).second);
    EXPECT_EQ("RCommand", acks[0].GetParamNarrowString(4).second);
    EXPECT_EQ(flrcmd::MakeRCommandErrorCode(4).message(), "Command not handled by receiver");
    EXPECT_TRUE(log.Contains(LogLevelWarning,
                             L"ControlCenterIPCImplementation::HandlePacketAck(): Not handled, "
                             L"CallbackID: " +
                                 flstd::Utf8ToWide(boost::uuids::to_string(callbackId))));

    // A subscriber that takes charge: success without a category, its answer bytes passed on.
    const Bytes answer = SamplePacket(1, 1).Serialize();
    auto handle = m_controlCenter->RegisterPacketCallback(20, 3, [&](const CallbackData& data) {
        ASSERT_TRUE(data.ack);
        data.ack->SetResult(answer, flrcmd::AckResult::Success);
    });
    const auto registeredId = UuidParam(m_network->LastMessage(), 4);
    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket(3, 20)), registeredId, 9));
    acks = Acknowledgements();
    ASSERT_EQ(2u, acks.size());
    EXPECT_EQ(UInt32Bytes(9), acks[1].GetParam(2));
    EXPECT_EQ(0, acks[1].GetParamInt32(3).second);
    EXPECT_FALSE(acks[1].HasParam(4));
    EXPECT_EQ(answer, acks[1].GetParam(5));

    // Without an IPC object the acknowledgement is logged instead.
    flinterprocessbase::InterProcessHolder::Set(nullptr);
    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket()), callbackId, 8));
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"ControlCenterIPCImplementation::HandlePacketAck(): IPC pointer is not "
                             L"initialized"));
}

TEST_F(ControlCenterIPCImplementationTest, AnswersReachTheirRequestOnce) {
    std::vector<std::string> calls;
    const auto record = [&](std::string text) { calls.push_back(std::move(text)); };
    m_controlCenter->SendKeyRequest(1, 2, 3, nullptr, [&](bool ok, int32_t value) {
        record("key " + std::to_string(ok) + " " + std::to_string(value));
    });
    const auto keyRequestId = UuidParam(m_network->LastMessage(), 6);
    m_controlCenter->DeleteAllManagers([&](bool ok, int32_t value) {
        record("delete " + std::to_string(ok) + " " + std::to_string(value));
    });
    const auto deleteId = UuidParam(m_network->LastMessage(), 2);
    m_controlCenter->SetSwitch(false, [&](bool ok, int32_t value) {
        record("set " + std::to_string(ok) + " " + std::to_string(value));
    });
    const auto setId = UuidParam(m_network->LastMessage(), 2);
    m_controlCenter->QuerySwitch([&](bool on) { record("query " + std::to_string(on)); });
    const auto queryId = UuidParam(m_network->LastMessage(), 2);
    m_controlCenter->LookupKeyFlags({}, [&](uint32_t flags) { record("flags " + std::to_string(flags)); });
    const auto flagsId = UuidParam(m_network->LastMessage(), 2);
    m_controlCenter->SendAccountRequest(
        1, SamplePacket(), std::make_shared<AccountInfo>(),
        [&](std::shared_ptr<AccountInfo> account, bool ok) {
            record("account " + std::to_string(account ? account->accountId : 0) + " " + std::to_string(ok));
        },
        {});
    const auto accountId = UuidParam(m_network->LastMessage(), 6);

    auto keyAnswer = fltest::FakeNetworkSide::Message(2);
    keyAnswer.AddParamUuid(6, keyRequestId);
    keyAnswer.AddParamBool(7, true);
    keyAnswer.AddParamInt32(8, -5);
    auto deleteAnswer = fltest::FakeNetworkSide::Message(8);
    deleteAnswer.AddParamUuid(2, deleteId);
    deleteAnswer.AddParamBool(3, true);
    auto setAnswer = fltest::FakeNetworkSide::Message(17);
    setAnswer.AddParamUuid(2, setId);
    setAnswer.AddParamBool(4, true);
    setAnswer.AddParamInt32(5, 99);
    auto queryAnswer = fltest::FakeNetworkSide::Message(16);
    queryAnswer.AddParamUuid(2, queryId);
    queryAnswer.AddParamBool(3, true);
    auto flagsAnswer = fltest::FakeNetworkSide::Message(13);
    flagsAnswer.AddParamUuid(2, flagsId);
    flagsAnswer.AddParamUInt32(4, 0x80000001u);
    AccountInfo answeredAccount;
    answeredAccount.accountId = 42;
    auto accountAnswer = fltest::FakeNetworkSide::Message(10);
    accountAnswer.AddParamUuid(3, accountId);
    accountAnswer.AddParamByteArray(2, answeredAccount.Serialize());
    accountAnswer.AddParamBool(4, true);

    // An answer for an unknown ID changes nothing.
    auto unknown = fltest::FakeNetworkSide::Message(16);
    unknown.AddParamUuid(2, GenerateRandomUuid());
    fltest::FakeNetworkSide::Deliver(unknown);
    EXPECT_TRUE(calls.empty());

    for (const auto* answer :
         {&keyAnswer, &deleteAnswer, &setAnswer, &queryAnswer, &flagsAnswer, &accountAnswer}) {
        fltest::FakeNetworkSide::Deliver(*answer);
        fltest::FakeNetworkSide::Deliver(*answer);
    }
    EXPECT_EQ((std::vector<std::string>{"key 1 -5", "delete 1 8", "set 1 8", "query 1", "flags 2147483649",
                                        "account 42 1"}),
              calls);
}

TEST_F(ControlCenterIPCImplementationTest, MissingAnswerValuesReadAsFalseAndZero) {
    std::vector<std::string> calls;
    m_controlCenter->SendKeyRequest(1, 2, 3, nullptr, [&](bool ok, int32_t value) {
        calls.push_back(std::to_string(ok) + " " + std::to_string(value));
    });
    auto answer = fltest::FakeNetworkSide::Message(2);
    answer.AddParamUuid(6, UuidParam(m_network->LastMessage(), 6));
    answer.AddParamUInt8(8, 1);  // not 4 bytes long
    fltest::FakeNetworkSide::Deliver(answer);
    EXPECT_EQ(std::vector<std::string>{"0 0"}, calls);
}

TEST_F(ControlCenterIPCImplementationTest, GetKeyAnswersWithTheParsedKeyOrAnEmptyOne) {
    fltest::LogCapture log;
    std::vector<std::shared_ptr<flencrypt::ICryptoKey>> keys;
    const auto request = [&] {
        m_controlCenter->GetKey(GenerateRandomUuid(), [&](auto key) { keys.push_back(key); });
        auto answer = fltest::FakeNetworkSide::Message(12);
        answer.AddParamUuid(2, UuidParam(m_network->LastMessage(), 2));
        return answer;
    };
    auto valid = request();
    valid.AddParamByteArray(4, TestRsaKey()->ExportPublicKey());
    auto garbled = request();
    garbled.AddParamByteArray(4, Bytes(reinterpret_cast<const uint8_t*>("nokey"), 5));
    auto missing = request();
    fltest::FakeNetworkSide::Deliver(valid);
    fltest::FakeNetworkSide::Deliver(garbled);
    fltest::FakeNetworkSide::Deliver(missing);
    ASSERT_EQ(3u, keys.size());
    ASSERT_TRUE(keys[0]);
    EXPECT_EQ(TestRsaKey()->ExportPublicKey(), keys[0]->ExportPublicKey());
    EXPECT_EQ(nullptr, keys[1]);
    EXPECT_EQ(nullptr, keys[2]);
    EXPECT_EQ(
        1u,
        log.Count(L"ControlCenterIPCImplementation::HandleGetKeyCallback: Could not parse Key from Command"));
}

TEST_F(ControlCenterIPCImplementationTest, UnknownFunctionsAreLoggedAndIgnored) {
    fltest::LogCapture log;
    fltest::FakeNetworkSide::Deliver(fltest::FakeNetworkSide::Message(99));
    flhelper::BCommand withoutFunction(71, 1);
    fltest::FakeNetworkSide::Deliver(withoutFunction);
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"ControlCenterIPCImplementation: Received Unexpected packed with function 99"));
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"ControlCenterIPCImplementation: Received Unexpected packed with function 0"));
    EXPECT_TRUE(m_network->Sends().empty());
}

TEST_F(ControlCenterIPCImplementationTest, ResultAnswersReachTheirCallback) {
    std::vector<std::string> results;
    m_controlCenter->SendPacket(
        1, SamplePacket(),
        [&](const boost::system::error_code& error, const flhelper::BCommand& answer) {
            results.push_back(std::to_string(error.value()) + " " + std::to_string(answer.GetCommandType()));
        },
        nullptr);
    const int32_t resultId = m_network->LastMessage().GetParamInt32(4).second;
    fltest::FakeNetworkSide::Deliver(flinterprocessbase::IPCCallbackMap::MakeSendCommand(
        static_cast<uint32_t>(resultId), flhelper::DeviceManagement::MakeErrorCode(0),
        SamplePacket(12).Serialize()));
    EXPECT_EQ(std::vector<std::string>{"0 12"}, results);
}

TEST_F(ControlCenterIPCImplementationTest, SendAccountRequestWithoutAccountSendsNothing) {
    std::vector<std::string> calls;
    m_controlCenter->SendAccountRequest(
        1, SamplePacket(), nullptr,
        [&](auto account, bool ok) { calls.push_back(account || ok ? "bad" : "none"); },
        [&](const boost::system::error_code& error, const flhelper::BCommand&) {
            calls.push_back(std::to_string(error.value()));
        });
    EXPECT_EQ((std::vector<std::string>{"4", "none"}), calls);
    EXPECT_TRUE(m_network->Sends().empty());
}

// The network side's encryption of a managed-device command for the account.
flhelper::BCommand EncryptForAccount(const flhelper::BCommand& command,
                                     const std::shared_ptr<flencrypt::ICryptoKey>& rsa) {
    const flencrypt::RandomSource random;
    const auto aesKey = std::make_shared<flencrypt::CryptoKeyAES>(false, random);
    flhelper::BCommand packet(31, 14);
    packet.AddParamByteArray(1, flencrypt::CipherAESGCM(aesKey).Encrypt(command.Serialize(), random));
    packet.AddParamByteArray(5, flencrypt::CipherRSA(rsa).Encrypt(aesKey->GetKeyData(), random));
    return packet;
}

class ControlCenterManagedDeviceTest : public ControlCenterIPCImplementationTest {
protected:
    void SetUp() override {
        ControlCenterIPCImplementationTest::SetUp();
        m_account = std::make_shared<AccountInfo>();
        m_account->accountId = 77;
        m_account->accountSubId = 3;
        m_account->signatureKey = TestRsaKey();
        m_connection = m_controlCenter->RegisterManagedDeviceCallback(
            20, 5, [this](const CallbackData& data) { m_received.push_back(data); });
    }

    void DeliverManagedDeviceCommand(const flhelper::BCommand& packet, int32_t accountSubId = 3,
                                     uint32_t ackId = 0) {
        CallbackData data = DataWith(packet);
        data.accountSubId = accountSubId;
        fltest::FakeNetworkSide::Deliver(PacketMessage(data, GenerateRandomUuid(), ackId));
    }

    std::shared_ptr<AccountInfo> m_account;
    flstd::SignalConnection m_connection;
    std::vector<CallbackData> m_received;
};

TEST_F(ControlCenterManagedDeviceTest, WithoutAccountSourceCommandsAreDroppedSilently) {
    fltest::LogCapture log;
    DeliverManagedDeviceCommand(EncryptForAccount(SamplePacket(5, 20), TestRsaKey()));
    EXPECT_TRUE(m_received.empty());
    EXPECT_TRUE(log.LinesWith(std::string("ControlCenter")).empty());
    EXPECT_TRUE(m_network->Sends().empty());
}

TEST_F(ControlCenterManagedDeviceTest, CommandsForTheAccountAreDecryptedAndRaised) {
    m_controlCenter->SetAccountInformationSourceForTests([this] { return m_account; });
    const flhelper::BCommand command = SamplePacket(5, 20);
    DeliverManagedDeviceCommand(EncryptForAccount(command, TestRsaKey()));
    ASSERT_EQ(1u, m_received.size());
    ASSERT_TRUE(m_received[0].command);
    EXPECT_EQ(command, *m_received[0].command);
    EXPECT_EQ(1234, m_received[0].senderId);

    // Another account's sub-ID, or another class and type, reaches nobody here.
    DeliverManagedDeviceCommand(EncryptForAccount(command, TestRsaKey()), 4);
    DeliverManagedDeviceCommand(EncryptForAccount(SamplePacket(6, 20), TestRsaKey()));
    EXPECT_EQ(1u, m_received.size());
}

TEST_F(ControlCenterManagedDeviceTest, UndecryptableCommandsAreLoggedDroppedAndNotAcknowledged) {
    fltest::LogCapture log;
    m_controlCenter->SetAccountInformationSourceForTests([this] { return m_account; });
    flhelper::BCommand packet = EncryptForAccount(SamplePacket(5, 20), TestRsaKey());
    Bytes corrupted = packet.GetParam(1).DeepCopy();
    corrupted.GetData()[corrupted.GetLength() - 1] ^= 0x01;
    packet.AddParamByteArray(1, corrupted);
    DeliverManagedDeviceCommand(packet, 3, 11);
    EXPECT_TRUE(m_received.empty());
    EXPECT_EQ(
        1u, log.Count(L"ControlCenterIPCImplementation::HandleManagedDeviceCommand: Could not decrypt packet "
                      L"from corvaneid: 1234 for account 77"));
    const auto acks = Acknowledgements();
    ASSERT_EQ(1u, acks.size());
    EXPECT_EQ(UInt32Bytes(11), acks[0].GetParam(2));
    EXPECT_EQ(4, acks[0].GetParamInt32(3).second);

    // Plaintext that is no command.
    const flencrypt::RandomSource random;
    const auto aesKey = std::make_shared<flencrypt::CryptoKeyAES>(false, random);
    flhelper::BCommand garbage(31, 14);
    garbage.AddParamByteArray(1, flencrypt::CipherAESGCM(aesKey).Encrypt(
                                     Bytes(reinterpret_cast<const uint8_t*>("\x01"), 1), random));
    garbage.AddParamByteArray(5, flencrypt::CipherRSA(TestRsaKey()).Encrypt(aesKey->GetKeyData(), random));
    DeliverManagedDeviceCommand(garbage);
    EXPECT_EQ(1u,
              log.Count(L"ControlCenterIPCImplementation::HandleManagedDeviceCommand: Could not parse packet "
                        L"from corvaneid: 1234 for account 77"));
    EXPECT_TRUE(m_received.empty());
}

TEST_F(ControlCenterIPCImplementationTest, ResetFailsPendingResultsAndEmptiesRegistriesButKeepsAnswerTables) {
    std::vector<std::string> calls;
    m_controlCenter->SendPacket(
        1, SamplePacket(),
        [&](const boost::system::error_code& error, const flhelper::BCommand& answer) {
            calls.push_back(std::string(error.category().name()) + " " + std::to_string(error.value()) + " " +
                            std::to_string(answer.GetParamCount()));
        },
        nullptr);
    m_controlCenter->QuerySwitch([&](bool on) { calls.push_back("query " + std::to_string(on)); });
    const auto queryId = UuidParam(m_network->LastMessage(), 2);
    auto handle = m_controlCenter->RegisterPacketCallback(
        20, 3, [&](const CallbackData&) { calls.push_back("packet"); });
    const auto packetId = UuidParam(m_network->LastMessage(), 4);
    auto account = std::make_shared<AccountInfo>();
    account->accountId = 77;
    account->accountSubId = 3;
    account->signatureKey = TestRsaKey();
    m_controlCenter->SetAccountInformationSourceForTests([account] { return account; });
    auto connection = m_controlCenter->RegisterManagedDeviceCallback(
        20, 5, [&](const CallbackData&) { calls.push_back("managed"); });

    m_controlCenter->Reset();
    EXPECT_EQ(std::vector<std::string>{"ManagedDevice 16 0"}, calls);

    fltest::FakeNetworkSide::Deliver(PacketMessage(DataWith(SamplePacket(3, 20)), packetId, 0));
    fltest::FakeNetworkSide::Deliver(PacketMessage(
        DataWith(EncryptForAccount(SamplePacket(5, 20), TestRsaKey())), GenerateRandomUuid(), 0));
    auto queryAnswer = fltest::FakeNetworkSide::Message(16);
    queryAnswer.AddParamUuid(2, queryId);
    queryAnswer.AddParamBool(3, true);
    fltest::FakeNetworkSide::Deliver(queryAnswer);
    EXPECT_EQ((std::vector<std::string>{"ManagedDevice 16 0", "query 1"}), calls);
}

TEST_F(ControlCenterIPCImplementationTest, HandleOutlivingTheControlCenterStillReleases) {
    auto handle = m_controlCenter->RegisterPacketCallback(20, 3, [](const CallbackData&) {});
    m_controlCenter.reset();
    ControlCenterIPCImplementation::ResetForTests();
    handle.reset();
    EXPECT_EQ(UInt32Bytes(14), m_network->LastMessage().GetParam(1));
}

}  // namespace
