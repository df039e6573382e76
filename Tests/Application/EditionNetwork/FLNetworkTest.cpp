#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Application/EditionNetwork/FLNetwork.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Management/AuditLog/AuditLogController.h"
#include "Core/Management/AuditLog/Ipc/AuditLogIPCSource.h"
#include "Core/Management/AuditLog/Ipc/RecordingAuditLogIpc.h"
#include "Core/Network/Interface/NetworkHookCaller.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/Settings/Configuration/ConfigurationController.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Support/CoreRuntime.h"

namespace {

using flauditlog::AuditLogController;
using flauditlog::AuditLogIPCSource;
using flconfig::FLNetwork;
using flhelper::BCommand;
using fltest::NetworkHookCaller;

constexpr int SlotStartRootComponentA = 32;
constexpr int SlotStartRootComponentB = 33;
constexpr int SlotStartConfigurationController = 47;
constexpr int SlotStopConfigurationController = 48;
constexpr int SlotClearEditionObjectA = 49;
constexpr int SlotClearEditionObjectB = 50;
constexpr int SlotGetEditionNetworkObject = 51;
constexpr int SlotCreateAuditLog = 52;
constexpr int SlotReleaseAuditLog = 53;

constexpr uint32_t RequestId = 31;

// An audit record as another process of the product sends it to the network side.
std::shared_ptr<BCommand> RecordCommand() {
    auto command = std::make_shared<BCommand>(AuditLogIPCSource::StoreSessionAuditLogType,
                                              AuditLogIPCSource::CommandClass);
    const std::vector<uint8_t> guid(16, 0x5a);
    for (const uint8_t id : {AuditLogIPCSource::ParamSessionGuid, AuditLogIPCSource::ParamEventType,
                             AuditLogIPCSource::ParamEventId}) {
        command->AddParam(id, guid.data(), guid.size());
    }
    const std::vector<uint8_t> data{1, 2, 3};
    command->AddParam(AuditLogIPCSource::ParamEventData, data.data(), data.size());
    command->AddParamString(AuditLogIPCSource::ParamEventTime, L"2024-05-06T07:08:09");
    command->AddParamUInt32(BCommand::ParamCommandID, RequestId);
    return command;
}

class FLNetworkTest : public fltest::CoreRuntime {
protected:
    FLNetworkTest() {
        settings = std::make_shared<flhelper::Settings>(L"FLNetworkTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        settings->RegisterProperty(flclientbase::ClientSettingsKeys::ClientIdOfSession,
                                   flsettings::SettingValue(int32_t{1234}),
                                   flsettings::PropertyFlag::KindInt32);
    }

    NetworkHookCaller CallerFor(const std::shared_ptr<FLNetwork>& target,
                                std::shared_ptr<fltest::RecordingAuditLogHub> withHub) {
        return NetworkHookCaller(target, {settings, std::move(withHub), std::make_shared<int>(0)});
    }

    // Delivers a record through the handler registered on the hub, as the hub does for an authenticated
    // process; returns what the sending process got back.
    static std::vector<BCommand> DeliverRecord(const fltest::RecordingAuditLogHub& target) {
        const auto handler = target.registrations.at(0).entry.handler.lock();
        if (!handler) return {};
        const auto connector = std::make_shared<fltest::RecordingConnector>();
        handler->HandleIpcCommand(RecordCommand(), connector);
        return connector->Sent();
    }

    std::shared_ptr<flhelper::Settings> settings;
    std::shared_ptr<fltest::RecordingAuditLogHub> hub = std::make_shared<fltest::RecordingAuditLogHub>();
    std::shared_ptr<FLNetwork> network = std::make_shared<FLNetwork>(nullptr, false);
};

TEST_F(FLNetworkTest, CreateAuditLogBuildsAnAlwaysActiveControllerOnTheHub) {
    auto caller = CallerFor(network, hub);
    EXPECT_EQ(nullptr, network->GetAuditLogController());
    caller.Call(SlotCreateAuditLog);

    const auto controller = network->GetAuditLogController();
    ASSERT_NE(nullptr, controller);
    EXPECT_TRUE(controller->IsActive());
    EXPECT_EQ(1234, controller->ClientIdOfSessionProperty().Get());
    ASSERT_EQ(1u, hub->registrations.size());
    EXPECT_EQ(AuditLogIPCSource::CommandClass, hub->registrations[0].commandClass);
    EXPECT_EQ(std::set<uint8_t>{AuditLogIPCSource::StoreSessionAuditLogType},
              hub->registrations[0].commandTypes);
    EXPECT_EQ(AuditLogIPCSource::HandlerOrder, hub->registrations[0].entry.order);

    // The record runs through the controller to the file writer, which has no folder on this platform and
    // stores it without writing; the sender is answered "stored".
    const auto answers = DeliverRecord(*hub);
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(AuditLogIPCSource::StoreSessionAuditLogAnswerType, answers[0].GetCommandType());
    EXPECT_EQ(RequestId, answers[0].GetParamUInt32(BCommand::ParamAnsweredCommandID).second);
    EXPECT_EQ(1, answers[0].GetParamUInt8(AuditLogIPCSource::ParamResult).second);
}

TEST_F(FLNetworkTest, SecondCreateAuditLogReplacesTheFirstController) {
    const auto secondHub = std::make_shared<fltest::RecordingAuditLogHub>();
    auto caller = CallerFor(network, hub);
    caller.Call(SlotCreateAuditLog);
    const std::weak_ptr<AuditLogController> first = network->GetAuditLogController();

    caller.HookArguments().hub = secondHub;
    caller.Call(SlotCreateAuditLog);

    EXPECT_TRUE(first.expired());
    const auto second = network->GetAuditLogController();
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->IsActive());
    // The first source went with its controller; records now arrive only through the second hub.
    EXPECT_TRUE(hub->registrations.at(0).entry.handler.expired());
    EXPECT_TRUE(DeliverRecord(*hub).empty());
    EXPECT_EQ(1u, DeliverRecord(*secondHub).size());
}

TEST_F(FLNetworkTest, ReleaseAuditLogReleasesTheControllerAndIgnoresAMissingOne) {
    auto caller = CallerFor(network, hub);
    caller.Call(SlotReleaseAuditLog);
    EXPECT_EQ(nullptr, network->GetAuditLogController());

    caller.Call(SlotCreateAuditLog);
    const std::weak_ptr<AuditLogController> controller = network->GetAuditLogController();
    caller.Call(SlotReleaseAuditLog);
    EXPECT_TRUE(controller.expired());
    EXPECT_TRUE(DeliverRecord(*hub).empty());
    caller.Call(SlotReleaseAuditLog);
    EXPECT_EQ(nullptr, network->GetAuditLogController());
}

TEST_F(FLNetworkTest, DestructionReleasesTheController) {
    CallerFor(network, hub).Call(SlotCreateAuditLog);
    const std::weak_ptr<AuditLogController> controller = network->GetAuditLogController();
    network.reset();
    EXPECT_TRUE(controller.expired());
    EXPECT_TRUE(hub->registrations.at(0).entry.handler.expired());
}

struct ClearCase {
    const char* name;
    std::vector<int> slotsBefore;
};

class FLNetworkEditionObjectTest : public FLNetworkTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(FLNetworkEditionObjectTest, EditionObjectIsAlwaysEmpty) {
    auto caller = CallerFor(network, hub);
    for (const int slot : GetParam().slotsBefore) caller.Call(slot);
    EXPECT_EQ(nullptr, caller.Call(SlotGetEditionNetworkObject).editionObject);
    EXPECT_EQ(nullptr, network->GetEditionNetworkObject());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FLNetworkEditionObjectTest,
    ::testing::Values(ClearCase{"NoClear", {}}, ClearCase{"ClearA", {SlotClearEditionObjectA}},
                      ClearCase{"ClearB", {SlotClearEditionObjectB}},
                      ClearCase{"ClearAThenB", {SlotClearEditionObjectA, SlotClearEditionObjectB}},
                      ClearCase{"ClearAAfterAuditLog", {SlotCreateAuditLog, SlotClearEditionObjectA}}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

class FLNetworkRootTest : public FLNetworkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FLNetworkRootTest, StartRootComponentsChangeNothing) {
    int rootQuestions = 0;
    const bool root = GetParam();
    network = std::make_shared<FLNetwork>(nullptr, false, [&rootQuestions, root] {
        ++rootQuestions;
        return root;
    });
    auto caller = CallerFor(network, hub);
    caller.Call(SlotCreateAuditLog);
    const auto controller = network->GetAuditLogController();

    caller.Call(SlotStartRootComponentA);
    caller.Call(SlotStartRootComponentB);

    EXPECT_EQ(2, rootQuestions);
    EXPECT_EQ(controller, network->GetAuditLogController());
    EXPECT_TRUE(controller->IsActive());
    EXPECT_EQ(nullptr, network->GetEditionNetworkObject());
    EXPECT_EQ(1u, hub->registrations.size());
    EXPECT_EQ(1u, DeliverRecord(*hub).size());
}

INSTANTIATE_TEST_SUITE_P(ProcessOwner, FLNetworkRootTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Root" : "User");
                         });

TEST_F(FLNetworkTest, ConfigurationControllerHooksStartAndStopTheController) {
    auto caller = CallerFor(network, hub);
    // Without a controller both hooks do nothing.
    caller.Call(SlotStartConfigurationController);
    caller.Call(SlotStopConfigurationController);
    EXPECT_EQ(nullptr, flconfiguration::ConfigurationController::Get());

    flconfiguration::ConfigurationController::Create(nullptr);
    const auto controller = flconfiguration::ConfigurationController::Get();
    controller->AddRegistration(9);
    caller.Call(SlotStartConfigurationController);
    EXPECT_TRUE(controller->IsConnected());

    caller.Call(SlotStopConfigurationController);
    EXPECT_EQ(nullptr, flconfiguration::ConfigurationController::Get());
    EXPECT_FALSE(controller->IsConnected());
    EXPECT_TRUE(controller->GetRegistrations().empty());
}

TEST_F(FLNetworkTest, UnnamedHooksChangeNothing) {
    flconfiguration::ConfigurationController::Create(nullptr);
    auto caller = CallerFor(network, hub);
    caller.Call(SlotCreateAuditLog);
    const auto controller = network->GetAuditLogController();

    const std::set<int> named{
        SlotStartRootComponentA,         SlotStartRootComponentB, SlotStartConfigurationController,
        SlotStopConfigurationController, SlotClearEditionObjectA, SlotClearEditionObjectB,
        SlotGetEditionNetworkObject,     SlotCreateAuditLog,      SlotReleaseAuditLog};
    for (int slot = NetworkHookCaller::FirstHookSlot; slot < NetworkHookCaller::SlotCount; ++slot) {
        if (named.count(slot) == 0) caller.Call(slot);
    }

    EXPECT_EQ(controller, network->GetAuditLogController());
    EXPECT_EQ(nullptr, network->GetEditionNetworkObject());
    EXPECT_EQ(1u, hub->registrations.size());
    ASSERT_NE(nullptr, flconfiguration::ConfigurationController::Get());
    EXPECT_FALSE(flconfiguration::ConfigurationController::Get()->IsConnected());
}

}  // namespace
