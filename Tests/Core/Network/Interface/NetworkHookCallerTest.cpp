#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Core/Network/Interface/IFLNetwork.h"
#include "Core/Network/Interface/NetworkHookCaller.h"

namespace {

using fltest::NetworkHookCaller;

// A distinct non-empty pointer of a type the hooks only pass on and never use.
template <class T>
std::shared_ptr<T> Token() {
    const auto owner = std::make_shared<int>(0);
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

// An edition object whose every hook records the slot it was declared for.
class SlotRecordingNetwork : public flnetwork::IFLNetwork {
public:
    void Hook2() override { called.push_back(2); }
    void Hook3() override { called.push_back(3); }
    void Hook4() override { called.push_back(4); }
    void Hook5() override { called.push_back(5); }
    void Hook6() override { called.push_back(6); }
    void Hook7() override { called.push_back(7); }
    void Hook8() override { called.push_back(8); }
    void Hook9() override { called.push_back(9); }
    void Hook10() override { called.push_back(10); }
    void Hook11() override { called.push_back(11); }
    void Hook12() override { called.push_back(12); }
    void Hook13() override { called.push_back(13); }
    void Hook14() override { called.push_back(14); }
    void Hook15() override { called.push_back(15); }
    void Hook16() override { called.push_back(16); }
    void Hook17() override { called.push_back(17); }
    void Hook18() override { called.push_back(18); }
    void Hook19() override { called.push_back(19); }
    void Hook20() override { called.push_back(20); }
    void Hook21() override { called.push_back(21); }
    void Hook22() override { called.push_back(22); }
    void Hook23() override { called.push_back(23); }
    void Hook24() override { called.push_back(24); }
    void Hook25() override { called.push_back(25); }
    void Hook26() override { called.push_back(26); }
    void Hook27() override { called.push_back(27); }
    void Hook28() override { called.push_back(28); }
    void Hook29() override { called.push_back(29); }
    void Hook30() override { called.push_back(30); }
    void Hook31() override { called.push_back(31); }
    void StartRootComponentA(const HookArgument& argument) override {
        rootArguments.push_back(argument);
        called.push_back(32);
    }
    void StartRootComponentB(const HookArgument& argument) override {
        rootArguments.push_back(argument);
        called.push_back(33);
    }
    void Hook34() override { called.push_back(34); }
    void Hook35() override { called.push_back(35); }
    void Hook36() override { called.push_back(36); }
    void Hook37() override { called.push_back(37); }
    void Hook38() override { called.push_back(38); }
    void Hook39() override { called.push_back(39); }
    void Hook40() override { called.push_back(40); }
    void Hook41() override { called.push_back(41); }
    void Hook42() override { called.push_back(42); }
    void Hook43() override { called.push_back(43); }
    void Hook44() override { called.push_back(44); }
    void Hook45() override { called.push_back(45); }
    void Hook46() override { called.push_back(46); }
    void StartConfigurationController() override { called.push_back(47); }
    void StopConfigurationController() override { called.push_back(48); }
    void ClearEditionObjectA(const std::shared_ptr<flsettings::ISettings>& settings,
                             const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) override {
        Received(settings, hub);
        called.push_back(49);
    }
    void ClearEditionObjectB(const std::shared_ptr<flsettings::ISettings>& settings,
                             const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) override {
        Received(settings, hub);
        called.push_back(50);
    }
    std::shared_ptr<flnetwork::IEditionNetworkObject> GetEditionNetworkObject() override {
        called.push_back(51);
        return editionObject;
    }
    void CreateAuditLog(const std::shared_ptr<flsettings::ISettings>& settings,
                        const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) override {
        Received(settings, hub);
        called.push_back(52);
    }
    void ReleaseAuditLog() override { called.push_back(53); }
    void Hook54() override { called.push_back(54); }
    void Hook55() override { called.push_back(55); }
    void Hook56() override { called.push_back(56); }
    void Hook57() override { called.push_back(57); }

    void Received(const std::shared_ptr<flsettings::ISettings>& settings,
                  const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) {
        settingsSeen.push_back(settings);
        hubsSeen.push_back(hub);
    }

    std::vector<int> called;
    std::vector<HookArgument> rootArguments;
    std::vector<std::shared_ptr<flsettings::ISettings>> settingsSeen;
    std::vector<std::shared_ptr<flauditlog::IAuditLogNetworkHub>> hubsSeen;
    std::shared_ptr<flnetwork::IEditionNetworkObject> editionObject;
};

// Each hook slot reaches the hook declared for it, and only that one.
TEST(NetworkHookCallerTest, EverySlotReachesItsOwnHook) {
    const auto network = std::make_shared<SlotRecordingNetwork>();
    NetworkHookCaller caller(network);
    for (int slot = NetworkHookCaller::FirstHookSlot; slot < NetworkHookCaller::SlotCount; ++slot) {
        network->called.clear();
        caller.Call(slot);
        EXPECT_EQ(std::vector<int>{slot}, network->called) << "slot " << slot;
    }
    EXPECT_EQ(56u, caller.Records().size());
}

TEST(NetworkHookCallerTest, HandsOverItsArgumentsAndRecordsTheObject) {
    const auto network = std::make_shared<SlotRecordingNetwork>();
    const auto settings = Token<flsettings::ISettings>();
    const auto hub = Token<flauditlog::IAuditLogNetworkHub>();
    const auto argument = flnetwork::IFLNetwork::HookArgument(std::make_shared<int>(3));
    const auto object = Token<flnetwork::IEditionNetworkObject>();
    network->editionObject = object;
    NetworkHookCaller caller(network, {settings, hub, argument});

    caller.Call(32);
    caller.Call(33);
    caller.Call(49);
    caller.Call(50);
    caller.Call(52);
    EXPECT_EQ((std::vector<flnetwork::IFLNetwork::HookArgument>{argument, argument}), network->rootArguments);
    EXPECT_EQ(std::vector<std::shared_ptr<flsettings::ISettings>>(3, settings), network->settingsSeen);
    EXPECT_EQ(std::vector<std::shared_ptr<flauditlog::IAuditLogNetworkHub>>(3, hub), network->hubsSeen);

    EXPECT_EQ(object, caller.Call(51).editionObject);
    EXPECT_EQ(nullptr, caller.Records().front().editionObject);
}

TEST(NetworkHookCallerTest, RefusesSlotsThatAreNoHooks) {
    const auto network = std::make_shared<SlotRecordingNetwork>();
    NetworkHookCaller caller(network);
    for (const int slot : {-1, 0, 1, 58}) {
        EXPECT_THROW(caller.Call(slot), std::out_of_range) << "slot " << slot;
    }
    EXPECT_TRUE(network->called.empty());
    EXPECT_TRUE(caller.Records().empty());
}

}  // namespace
