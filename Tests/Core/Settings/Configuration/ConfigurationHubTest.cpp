#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOService.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/Settings/Configuration/ClientFeatureConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Core/Settings/Configuration/ConfigurationController.h"
#include "Core/Settings/Configuration/ConfigurationHub.h"
#include "Core/Settings/Configuration/ConfigurationIPCCommandHandler.h"
#include "Core/Settings/Configuration/InterProcessConfigurationHub.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flconfiguration::ConfigurationAdapter;
using flconfiguration::ConfigurationCommand;
using flconfiguration::ConfigurationController;
using flconfiguration::ConfigurationHub;
using flconfiguration::ConfigurationIPCCommandHandler;
using flconfiguration::DecisionDataValue;
using flconfiguration::InterProcessConfigurationHub;

using Bytes = std::vector<uint8_t>;

// Queues posted calls until the test runs them, so a test sees when a callback runs.
class QueueIOService : public flasyncwrapper::IIOService {
public:
    void Post(Call&& call) override { m_calls.push_back(std::move(call)); }
    void Post(const Call& call) override { m_calls.push_back(call); }
    size_t RunAll() {
        auto calls = std::exchange(m_calls, {});
        for (auto& call : calls) call();
        return calls.size();
    }

private:
    std::vector<Call> m_calls;
};

class TestAdapter : public ConfigurationAdapter {
public:
    TestAdapter(uint32_t featureId, std::shared_ptr<flconfiguration::IConfigurationHub> hub,
                std::shared_ptr<flasyncwrapper::IIOService> ioService, std::map<uint32_t, uint8_t> items)
        : ConfigurationAdapter(featureId, std::move(hub), std::move(ioService)), m_items(std::move(items)) {}
    std::map<uint32_t, uint8_t> GetItemTypes() const override { return m_items; }

private:
    std::map<uint32_t, uint8_t> m_items;
};

flstd::ByteArrayWrapper Wrap(const Bytes& bytes) {
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

flhelper::BCommand Delivery(uint32_t featureId, uint32_t itemId, const Bytes& value,
                            std::optional<uint8_t> kind = std::nullopt) {
    return ConfigurationCommand::MakeDelivery(featureId, itemId, Wrap(value), kind);
}

class ConfigurationHubTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        ConfigurationController::Shutdown();
        fltest::CoreRuntime::TearDown();
    }

    // A hub whose configuration commands are recorded.
    std::shared_ptr<ConfigurationHub> MakeRecordingHub() {
        auto hub = std::make_shared<ConfigurationHub>();
        hub->SetCommandSender([this](flhelper::BCommand& command) { m_sent.push_back(command); });
        return hub;
    }

    std::vector<uint32_t> SentEvents() const {
        std::vector<uint32_t> events;
        for (const auto& command : m_sent)
            events.push_back(ConfigurationCommand::GetEventCode(command).value_or(0));
        return events;
    }

    std::vector<flhelper::BCommand> m_sent;
};

TEST_F(ConfigurationHubTest, DeclaredByteArrayItemIsDeliveredAndTheCallbackRunsOnce) {
    auto hub = MakeRecordingHub();
    auto io = std::make_shared<QueueIOService>();
    auto adapter = std::make_shared<TestAdapter>(
        1, hub, io, std::map<uint32_t, uint8_t>{{2, ConfigurationAdapter::KindByteArray}});
    int calls = 0;
    adapter->SetConfigurationCallback([&calls] { ++calls; });
    ASSERT_TRUE(adapter->RegisterForFeature());

    const Bytes payload{0x00, 0x01, 0xFE, 0xFF};
    const auto delivery = Delivery(1, 2, payload);
    EXPECT_EQ(delivery.GetCommandClass(), 6);
    EXPECT_EQ(delivery.GetCommandType(), 37);
    EXPECT_EQ(delivery.GetParamUInt32(1).second, 2u);
    EXPECT_TRUE(hub->HandleFeatureConfigurationCommand(delivery));

    // The callback runs on the I/O service, not inside the delivery.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(io->RunAll(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(adapter->GetByteArray(2), payload);

    // A byte-array item is no bool, number or string.
    bool flag = false;
    uint32_t number = 0;
    std::string text;
    EXPECT_FALSE(adapter->GetBool(2, flag));
    EXPECT_FALSE(adapter->GetUInt32(2, number));
    EXPECT_FALSE(adapter->GetString(2, text));
}

TEST_F(ConfigurationHubTest, ItemsOfTheWrongKindSizeOrIdAreDroppedWithALine) {
    auto hub = MakeRecordingHub();
    auto adapter = std::make_shared<TestAdapter>(5, hub, nullptr,
                                                 std::map<uint32_t, uint8_t>{
                                                     {2, ConfigurationAdapter::KindByteArray},
                                                     {3, ConfigurationAdapter::KindBool},
                                                     {4, ConfigurationAdapter::KindUInt32},
                                                     {8, ConfigurationAdapter::KindString},
                                                 });
    int calls = 0;
    adapter->SetConfigurationCallback([&calls] { ++calls; });
    ASSERT_TRUE(adapter->RegisterForFeature());

    struct Case {
        const char* name;
        uint32_t itemId;
        Bytes value;
        std::optional<uint8_t> kind;
        const wchar_t* line;
    };
    const Case cases[] = {
        {"byte-array item sent as a string", 2, Bytes{'a', 'b'}, ConfigurationAdapter::KindString,
         L"feature 5 item 2 sent as kind 4 instead of 1, dropped"},
        {"undeclared item", 7, Bytes{1}, std::nullopt, L"feature 5 item 7 is not declared, dropped"},
        {"bool of two bytes", 3, Bytes{1, 0}, std::nullopt,
         L"feature 5 item 3 is no value of kind 2, dropped"},
        {"bool other than 0 or 1", 3, Bytes{2}, std::nullopt,
         L"feature 5 item 3 is no value of kind 2, dropped"},
        {"u32 of three bytes", 4, Bytes{1, 2, 3}, std::nullopt,
         L"feature 5 item 4 is no value of kind 3, dropped"},
        {"string that is no UTF-8", 8, Bytes{0xC3, 0x28}, std::nullopt,
         L"feature 5 item 8 is no value of kind 4, dropped"},
        {"byte array over the size cap", 2, Bytes(ConfigurationAdapter::MaxItemSize + 1, 0x55), std::nullopt,
         L"feature 5 item 2 has 65537 bytes, over the limit, dropped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fltest::LogCapture log;
        EXPECT_FALSE(hub->HandleFeatureConfigurationCommand(Delivery(5, c.itemId, c.value, c.kind)));
        EXPECT_TRUE(log.Contains(200, std::wstring(L"ConfigurationAdapter: ") + c.line));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(adapter->GetDecisionData().empty());
    EXPECT_EQ(adapter->GetByteArray(2), std::nullopt);

    // The exact cap still fits, and well-formed values of every kind are read back.
    const Bytes atCap(ConfigurationAdapter::MaxItemSize, 0x55);
    EXPECT_TRUE(
        hub->HandleFeatureConfigurationCommand(Delivery(5, 2, atCap, ConfigurationAdapter::KindByteArray)));
    EXPECT_TRUE(hub->HandleFeatureConfigurationCommand(Delivery(5, 3, Bytes{1})));
    EXPECT_TRUE(hub->HandleFeatureConfigurationCommand(Delivery(5, 4, Bytes{0x78, 0x56, 0x34, 0x12})));
    EXPECT_TRUE(hub->HandleFeatureConfigurationCommand(Delivery(5, 8, Bytes{'h', 0xC3, 0xA4})));
    EXPECT_EQ(calls, 4);
    bool flag = false;
    uint32_t number = 0;
    std::string text;
    EXPECT_EQ(adapter->GetByteArray(2), atCap);
    ASSERT_TRUE(adapter->GetBool(3, flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(adapter->GetUInt32(4, number));
    EXPECT_EQ(number, 0x12345678u);
    ASSERT_TRUE(adapter->GetString(8, text));
    EXPECT_EQ(text, "h\xC3\xA4");

    // A later bad value keeps the good one.
    EXPECT_FALSE(hub->HandleFeatureConfigurationCommand(Delivery(5, 4, Bytes{1})));
    ASSERT_TRUE(adapter->GetUInt32(4, number));
    EXPECT_EQ(number, 0x12345678u);
}

TEST_F(ConfigurationHubTest, MalformedOrUnregisteredDeliveriesReachNoAdapter) {
    auto hub = MakeRecordingHub();
    auto adapter = std::make_shared<TestAdapter>(
        1, hub, nullptr, std::map<uint32_t, uint8_t>{{2, ConfigurationAdapter::KindByteArray}});
    ASSERT_TRUE(adapter->RegisterForFeature());

    auto withoutFeature = Delivery(1, 2, Bytes{1});
    withoutFeature.RemoveParam(ConfigurationCommand::ParamFeatureId);
    auto wrongType = Delivery(1, 2, Bytes{1});
    wrongType.SetCommandType(38);
    auto shortItemId = Delivery(1, 2, Bytes{1});
    shortItemId.AddParamUInt8(ConfigurationCommand::ParamItemId, 2);

    EXPECT_FALSE(hub->HandleFeatureConfigurationCommand(withoutFeature));
    EXPECT_FALSE(hub->HandleFeatureConfigurationCommand(wrongType));
    EXPECT_FALSE(hub->HandleFeatureConfigurationCommand(shortItemId));
    EXPECT_FALSE(hub->HandleFeatureConfigurationCommand(Delivery(9, 2, Bytes{1})));
    EXPECT_TRUE(adapter->GetDecisionData().empty());
}

TEST_F(ConfigurationHubTest, GetDecisionDataReturnsACopy) {
    auto hub = MakeRecordingHub();
    auto adapter = std::make_shared<TestAdapter>(
        1, hub, nullptr, std::map<uint32_t, uint8_t>{{2, ConfigurationAdapter::KindByteArray}});
    ASSERT_TRUE(adapter->RegisterForFeature());
    ASSERT_TRUE(hub->HandleFeatureConfigurationCommand(Delivery(1, 2, Bytes{1, 2})));

    auto copy = adapter->GetDecisionData();
    ASSERT_EQ(copy.at(2).bytes, (Bytes{1, 2}));
    copy.at(2).bytes.push_back(3);
    copy.erase(2);
    EXPECT_EQ(adapter->GetByteArray(2), (Bytes{1, 2}));

    const auto before = adapter->GetDecisionData();
    ASSERT_TRUE(hub->HandleFeatureConfigurationCommand(Delivery(1, 2, Bytes{9})));
    EXPECT_EQ(before.at(2).bytes, (Bytes{1, 2}));
    EXPECT_EQ(adapter->GetByteArray(2), Bytes{9});
}

// The hub calls its sender and its adapters with its lock released, so both may call back into it: a sender
// that registers a feature and reads the stored data, an adapter whose callback (run on the delivering
// thread, as it has no I/O service) sets a value. Under the lock these calls would end the process.
TEST_F(ConfigurationHubTest, SenderAndAdapterMayCallBackIntoTheHub) {
    auto hub = std::make_shared<ConfigurationHub>();
    const auto late = std::make_shared<TestAdapter>(
        7, hub, nullptr, std::map<uint32_t, uint8_t>{{1, ConfigurationAdapter::KindBool}});
    bool calledBack = false;
    hub->SetCommandSender([&](flhelper::BCommand& command) {
        m_sent.push_back(command);
        if (calledBack) return;
        calledBack = true;
        EXPECT_TRUE(hub->RegisterFeature(7, late));
        EXPECT_EQ(hub->GetDecisionDataValues().count(3), 1u);
    });
    hub->SetDecisionDataValue({{3, DecisionDataValue::FromInt(15)}});
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(hub->GetRegisteredFeatures(), std::vector<uint32_t>{7});
    EXPECT_EQ(m_sent.size(), 2u) << "the decision data, then the registration made inside the sender";

    const auto adapter = std::make_shared<TestAdapter>(
        1, hub, nullptr, std::map<uint32_t, uint8_t>{{2, ConfigurationAdapter::KindByteArray}});
    adapter->SetConfigurationCallback([&] {
        hub->SetDecisionDataValue({{4, DecisionDataValue::FromInt(1)}});
    });
    ASSERT_TRUE(adapter->RegisterForFeature());
    EXPECT_TRUE(hub->HandleFeatureConfigurationCommand(Delivery(1, 2, Bytes{1})));
    EXPECT_EQ(hub->GetDecisionDataValues().count(4), 1u);
}

TEST_F(ConfigurationHubTest, DecisionDataIsStoredAndForwardedInTheConfigurationCommand) {
    auto hub = MakeRecordingHub();
    const std::map<uint32_t, DecisionDataValue> values{
        {3, DecisionDataValue::FromInt(15)},
        {6, DecisionDataValue::FromWideString(L"b\u00e4ta")},
        {26, DecisionDataValue::FromInt(-1)},
    };
    hub->SetDecisionDataValue(values);
    EXPECT_EQ(hub->GetDecisionDataValues(), values);
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].GetCommandClass(), 1);
    EXPECT_EQ(m_sent[0].GetCommandType(), 110);
    EXPECT_EQ(ConfigurationCommand::ParseSetDecisionData(m_sent[0]), values);

    // An empty value clears its type, and the clearing is forwarded as it was asked.
    hub->SetDecisionDataValue({{26, DecisionDataValue::Clear()}});
    hub->ClearDecisionDataValue({3, 40});
    EXPECT_EQ(hub->GetDecisionDataValues(),
              (std::map<uint32_t, DecisionDataValue>{{6, DecisionDataValue::FromWideString(L"b\u00e4ta")}}));
    ASSERT_EQ(m_sent.size(), 3u);
    EXPECT_EQ(ConfigurationCommand::ParseSetDecisionData(m_sent[1]),
              (std::map<uint32_t, DecisionDataValue>{{26, DecisionDataValue::Clear()}}));
    EXPECT_EQ(ConfigurationCommand::ParseClearDecisionData(m_sent[2]), (std::vector<uint32_t>{3, 40}));

    // A type the command form cannot carry is dropped with a line; the rest goes through.
    fltest::LogCapture log;
    hub->SetDecisionDataValue(
        {{500, DecisionDataValue::FromInt(1)}, {7, DecisionDataValue::FromString("DE")}});
    EXPECT_TRUE(log.Contains(200, L"ConfigurationHub::SetDecisionDataValueInternal: type 500 dropped"));
    ASSERT_EQ(m_sent.size(), 4u);
    EXPECT_EQ(ConfigurationCommand::ParseSetDecisionData(m_sent[3]),
              (std::map<uint32_t, DecisionDataValue>{{7, DecisionDataValue::FromString("DE")}}));
}

TEST_F(ConfigurationHubTest, MalformedDecisionDataPayloadsAreRefused) {
    auto badKind = ConfigurationCommand::MakeEvent(ConfigurationCommand::EventSetDecisionData);
    flhelper::BCommand nested;
    nested.AddParamUInt8(3, 9);
    badKind.AddParamByteArray(ConfigurationCommand::ParamPayload, nested.Serialize());
    auto shortInteger = ConfigurationCommand::MakeEvent(ConfigurationCommand::EventSetDecisionData);
    flhelper::BCommand nested2;
    const uint8_t shortValue[] = {1, 2, 3};
    nested2.AddParam(3, shortValue, sizeof shortValue);
    shortInteger.AddParamByteArray(ConfigurationCommand::ParamPayload, nested2.Serialize());
    auto garbage = ConfigurationCommand::MakeEvent(ConfigurationCommand::EventSetDecisionData);
    const uint8_t junk[] = {0xFF};
    garbage.AddParam(ConfigurationCommand::ParamPayload, junk, sizeof junk);

    EXPECT_EQ(ConfigurationCommand::ParseSetDecisionData(badKind), std::nullopt);
    EXPECT_EQ(ConfigurationCommand::ParseSetDecisionData(shortInteger), std::nullopt);
    EXPECT_EQ(ConfigurationCommand::ParseSetDecisionData(garbage), std::nullopt);
    EXPECT_EQ(ConfigurationCommand::ParseSetDecisionData(ConfigurationCommand::MakeRegisterFeature(1)),
              std::nullopt);
}

TEST_F(ConfigurationHubTest, RegistrationsAreSentOnceAndRenewedOnIPCConnect) {
    auto hub = std::make_shared<InterProcessConfigurationHub>();
    auto channel = std::make_shared<fltest::FakeInterProcess>();
    hub->SetInterProcess(channel, 0x10);

    auto first = std::make_shared<TestAdapter>(6, hub, nullptr, std::map<uint32_t, uint8_t>{});
    auto second = std::make_shared<TestAdapter>(6, hub, nullptr, std::map<uint32_t, uint8_t>{});
    auto other = std::make_shared<TestAdapter>(9, hub, nullptr, std::map<uint32_t, uint8_t>{});
    ASSERT_TRUE(first->RegisterForFeature());
    ASSERT_TRUE(second->RegisterForFeature());
    ASSERT_TRUE(first->RegisterForFeature());
    ASSERT_TRUE(other->RegisterForFeature());

    auto registered = [&channel](size_t from) {
        std::vector<std::pair<uint32_t, uint32_t>> events;
        const auto sends = channel->Sends();
        for (size_t index = from; index < sends.size(); ++index) {
            const auto& command = sends[index].command;
            EXPECT_EQ(sends[index].destinationMask, 0x10u);
            events.emplace_back(ConfigurationCommand::GetEventCode(command).value_or(0),
                                ConfigurationCommand::GetPayloadUInt32(command).value_or(0));
        }
        return events;
    };
    using Events = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(registered(0), (Events{{4, 6}, {4, 9}}));

    hub->HandleIPCConnect();
    EXPECT_EQ(registered(2), (Events{{4, 6}, {4, 9}}));

    // The feature stays registered while one adapter lives; the last one going sends the removal.
    first.reset();
    EXPECT_EQ(channel->Sends().size(), 4u);
    second.reset();
    EXPECT_EQ(registered(4), (Events{{5, 6}}));
    hub->HandleIPCConnect();
    EXPECT_EQ(registered(5), (Events{{4, 9}}));
}

TEST_F(ConfigurationHubTest, AdapterNotHeldSharedOrWithoutHubDoesNotRegister) {
    TestAdapter onStack(1, std::make_shared<ConfigurationHub>(), nullptr, {});
    EXPECT_FALSE(onStack.RegisterForFeature());
    auto withoutHub = std::make_shared<TestAdapter>(1, nullptr, nullptr, std::map<uint32_t, uint8_t>{});
    EXPECT_FALSE(withoutHub->RegisterForFeature());
}

TEST_F(ConfigurationHubTest, IPCHandlerKeepsRegistrationsPerProcessAndDropsThemOnDisconnect) {
    ConfigurationIPCCommandHandler handler;
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, flhelper::BCommand>> sent;
    handler.SetSendFunction([&sent](flhelper::BCommand& command, uint32_t session, uint32_t type) {
        sent.push_back({{session, type}, command});
    });
    std::vector<flhelper::BCommand> forwarded;
    handler.SetConfigurationCommandFunction(
        [&forwarded](const flhelper::BCommand& c) { forwarded.push_back(c); });

    EXPECT_TRUE(handler.HandleCommand(ConfigurationCommand::MakeRegisterFeature(6), 1, 4));
    EXPECT_TRUE(handler.HandleCommand(ConfigurationCommand::MakeRegisterFeature(9), 1, 4));
    EXPECT_TRUE(handler.HandleCommand(ConfigurationCommand::MakeRegisterFeature(6), 2, 4));
    EXPECT_TRUE(handler.HandleCommand(ConfigurationCommand::MakeRegisterFeature(15), 2, 4));
    EXPECT_TRUE(handler.HandleCommand(ConfigurationCommand::MakeRemoveRegistration(15), 2, 4));
    EXPECT_EQ(handler.GetRegistrations(1, 4), (std::vector<uint32_t>{6, 9}));
    EXPECT_EQ(handler.GetRegistrations(2, 4), (std::vector<uint32_t>{6}));

    // Decision data go to the hub; foreign or unknown commands are dropped.
    EXPECT_TRUE(handler.HandleCommand(ConfigurationCommand::MakeClearDecisionData({3}), 1, 4));
    EXPECT_EQ(forwarded.size(), 1u);
    EXPECT_FALSE(handler.HandleCommand(ConfigurationCommand::MakeEvent(77), 1, 4));
    EXPECT_FALSE(handler.HandleCommand(flhelper::BCommand(110, 2), 1, 4));
    EXPECT_FALSE(handler.HandleCommand(
        ConfigurationCommand::MakeEvent(ConfigurationCommand::EventRegisterFeature), 1, 4));

    EXPECT_EQ(handler.DeliverFeatureConfiguration(Delivery(6, 1, Bytes{'x'})), 2u);

    fltest::LogCapture log;
    const uint32_t session = 1;
    const uint32_t processType = 4;
    handler.HandleProcessDisconnect(session, processType);
    EXPECT_TRUE(log.Contains(
        70, L"ConfigurationIPCCommandHandler::HandleProcessDisconnect(1, 4) removing 2 registrations"));
    EXPECT_TRUE(handler.GetRegistrations(1, 4).empty());
    EXPECT_EQ(handler.GetRegistrations(2, 4), (std::vector<uint32_t>{6}));

    sent.clear();
    EXPECT_EQ(handler.DeliverFeatureConfiguration(Delivery(6, 1, Bytes{'y'})), 1u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, (std::pair<uint32_t, uint32_t>{2, 4}));
    EXPECT_EQ(handler.DeliverFeatureConfiguration(Delivery(9, 1, Bytes{'z'})), 0u);

    handler.HandleProcessDisconnect(session, processType);
    EXPECT_TRUE(log.Contains(
        70, L"ConfigurationIPCCommandHandler::HandleProcessDisconnect(1, 4) removing 0 registrations"));
}

TEST_F(ConfigurationHubTest, FeatureConfigurationTravelsFromTheHandlerToTheAdapter) {
    auto hub = std::make_shared<InterProcessConfigurationHub>();
    ConfigurationIPCCommandHandler handler;
    // The channel in both directions, for one process (session 3, type 8).
    auto channel = std::make_shared<fltest::FakeInterProcess>();
    hub->SetInterProcess(channel, 1);
    handler.SetSendFunction(
        [&hub](flhelper::BCommand& command, uint32_t, uint32_t) { hub->HandleCommand(command); });

    auto adapter = std::make_shared<TestAdapter>(
        6, hub, nullptr, std::map<uint32_t, uint8_t>{{1, ConfigurationAdapter::KindString}});
    ASSERT_TRUE(adapter->RegisterForFeature());
    for (const auto& send : channel->Sends()) handler.HandleCommand(send.command, 3, 8);

    EXPECT_EQ(handler.DeliverFeatureConfiguration(
                  Delivery(6, 1, Bytes{'o', 'k'}, ConfigurationAdapter::KindString)),
              1u);
    std::string text;
    ASSERT_TRUE(adapter->GetString(1, text));
    EXPECT_EQ(text, "ok");

    // Other configuration events reaching a process are ignored with a line.
    fltest::LogCapture log;
    EXPECT_FALSE(
        hub->HandleCommand(ConfigurationCommand::MakeEvent(ConfigurationCommand::EventLoginStateChanged)));
    EXPECT_TRUE(log.Contains(200, L"InterProcessConfigurationHub::HandleCommand: event 3 ignored"));
}

TEST_F(ConfigurationHubTest, ControllerLifecycleIsIdempotent) {
    // Without a controller nothing happens.
    ConfigurationController::Start();
    ConfigurationController::Stop();
    ConfigurationController::Shutdown();
    EXPECT_EQ(ConfigurationController::Get(), nullptr);

    ConfigurationController::Create(nullptr);
    auto controller = ConfigurationController::Get();
    ASSERT_NE(controller, nullptr);
    ConfigurationController::Create(nullptr);
    EXPECT_EQ(ConfigurationController::Get(), controller);

    ConfigurationController::Start();
    ConfigurationController::Start();
    EXPECT_TRUE(controller->IsConnected());
    controller->AddRegistration(15);
    auto hub = MakeRecordingHub();
    EXPECT_FALSE(controller->HandOverDecisionData({{3, DecisionDataValue::FromInt(1)}}));
    controller->SetConfigurationHub(hub);
    EXPECT_TRUE(controller->HandOverDecisionData({{3, DecisionDataValue::FromInt(1)}}));
    EXPECT_EQ(hub->GetDecisionDataValues().at(3), DecisionDataValue::FromInt(1));

    ConfigurationController::Stop();
    EXPECT_EQ(ConfigurationController::Get(), nullptr);
    EXPECT_FALSE(controller->IsConnected());
    EXPECT_TRUE(controller->GetRegistrations().empty());
    ConfigurationController::Stop();
    ConfigurationController::Shutdown();
    ConfigurationController::Shutdown();

    // A new network start makes a new controller.
    ConfigurationController::Create(nullptr);
    EXPECT_NE(ConfigurationController::Get(), nullptr);
    ConfigurationController::Shutdown();
    EXPECT_EQ(ConfigurationController::Get(), nullptr);
}

TEST_F(ConfigurationHubTest, ClientFeatureAdapterRegistersAndTakesNoItems) {
    auto hub = MakeRecordingHub();
    auto adapter = flclientbase::ClientFeatureConfigurationHandler::ClientFeatureConfigurationAdapter::Create(
        nullptr, nullptr, hub);
    EXPECT_EQ(SentEvents(), (std::vector<uint32_t>{ConfigurationCommand::EventRegisterFeature}));
    EXPECT_EQ(hub->GetRegisteredFeatures(), (std::vector<uint32_t>{adapter->FeatureId}));

    fltest::LogCapture log;
    EXPECT_FALSE(hub->HandleFeatureConfigurationCommand(Delivery(adapter->FeatureId, 1, Bytes{1})));
    EXPECT_TRUE(adapter->GetDecisionData().empty());
    EXPECT_TRUE(log.Contains(200, L"ConfigurationAdapter: feature 0 item 1 is not declared, dropped"));

    adapter.reset();
    EXPECT_EQ(SentEvents().back(), ConfigurationCommand::EventRemoveRegistration);
}

}  // namespace
