#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"
#include "Core/InterProcess/Network/DefaultProcessConnectionTracker.h"
#include "Core/InterProcess/Network/IDisconnectReasonManipulator.h"
#include "Core/InterProcess/Network/IInterProcessNetwork.h"
#include "Core/InterProcess/Network/IntraIpcConnectionHandler.h"
#include "Core/InterProcess/Network/IpcDisconnectReasonManipulationRegistrar.h"
#include "Core/InterProcess/Network/IpcFactory.h"
#include "Core/InterProcess/Network/IpcFactoryDarwin.h"
#include "Core/InterProcess/Network/IpcFactoryOSX.h"
#include "Core/InterProcess/Network/IpcInitConnectionDarwin.h"
#include "Core/InterProcess/Network/IpcProcessConnectionRegistrar.h"
#include "Core/InterProcess/Network/IpcProcessHandlerOSX.h"
#include "Core/InterProcess/Network/TcpIpcConnectionHandlerOSX.h"
#include "Core/InterProcess/ProcessConnector/ConnectedProcessInfo.h"
#include "Support/CoreRuntime.h"

namespace {

using flinterprocessbase::IInterProcessNetwork;
using flnetwork::IpcFactory;

// A hub that only keeps the registrations made with it.
class RegistrationHub : public IInterProcessNetwork {
public:
    struct Registration {
        uint8_t commandClass;
        std::set<uint8_t> types;
        HandlerEntry entry;
    };

    void RegisterCommandHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                const HandlerEntry& handler) override {
        registrations.push_back({commandClass, commandTypes, handler});
    }
    void SetDefaultHandler(uint8_t commandClass, const HandlerEntry& handler) override {
        registrations.push_back({commandClass, {}, handler});
    }
    bool SendCommand(flhelper::BCommand&, uint32_t, uint32_t, bool) override { return false; }
    void RemoveQueuedCommands(uint32_t, int32_t) override {}
    void TerminateProcessInSession(uint32_t, uint32_t, int32_t, int32_t) override {}
    void SendSettingToProcesses(const std::wstring&, const flsettings::SettingValue&, uint32_t,
                                uint32_t) override {}
    void SetSessionValueForProcesses(uint32_t, const flhelper::CorvaneID&, uint32_t) override {}
    uint32_t GetRunningProcessMask(uint32_t) override { return 1; }
    ConnectionList GetAllConnections() override { return {}; }
    ConnectionList GetEstablishedConnections() override { return {}; }
    void Start() override {}
    void Stop() override {}
    void TerminateAllProcesses() override {}
    void TerminateProcessesInSession(uint32_t, uint32_t) override {}
    void SetTerminateRequested(uint32_t, uint32_t, bool) override {}

    std::vector<Registration> registrations;
};

const flversion::BuildVersion Version(15, 8, 3, L"", "");

class IpcFactoryTest : public fltest::CoreRuntime {
protected:
    std::shared_ptr<RegistrationHub> m_hub = std::make_shared<RegistrationHub>();
};

// What each factory makes of the creators whose objects are platform-specific.
TEST_F(IpcFactoryTest, CreatorsThatMakeNothingOnThisPlatform) {
    IpcFactory base;
    flnetwork::IpcFactoryDarwin darwin;
    flnetwork::IpcFactoryOSX osx;
    struct Case {
        const char* name;
        IpcFactory& factory;
        bool makesStreamAndProcessHandler;
    };
    for (const Case& c : {Case{"base", base, false}, Case{"Darwin", darwin, false}, Case{"OSX", osx, true}}) {
        SCOPED_TRACE(c.name);
        IpcFactory& factory = c.factory;
        EXPECT_EQ(factory.CreatePlatformHandler1(nullptr, m_hub), nullptr);
        EXPECT_EQ(factory.CreatePlatformHandler2(nullptr, m_hub), nullptr);
        EXPECT_EQ(factory.CreatePlatformHandler3(nullptr, m_hub), nullptr);
        EXPECT_EQ(factory.CreatePowerEventIpcHandler(), nullptr);
        EXPECT_EQ(factory.CreatePlatformHandler5(), nullptr);
        EXPECT_EQ(factory.CreatePlatformHandler6(m_hub), nullptr);
        EXPECT_EQ(factory.CreatePlatformHandler7(m_hub), nullptr);
        EXPECT_EQ(factory.CreatePlatformIpcConnectionHandler(nullptr, false, Version), nullptr);
        EXPECT_EQ(factory.CreateFurtherHandler(), nullptr);
        EXPECT_EQ(factory.CreateIpcBlackScreenHandler(m_hub, nullptr), nullptr);
        EXPECT_EQ(factory.CreateTcpIpcConnectionHandler(nullptr, 2) != nullptr,
                  c.makesStreamAndProcessHandler);
        EXPECT_EQ(factory.CreateIpcProcessHandler(m_hub) != nullptr, c.makesStreamAndProcessHandler);
    }
    // Only the desktop factory's process handler registered itself.
    EXPECT_EQ(m_hub->registrations.size(), 1u);
}

TEST_F(IpcFactoryTest, StreamHandlerIsThePlatformForm) {
    flnetwork::IpcFactoryOSX osx;
    const auto handler = osx.CreateTcpIpcConnectionHandler(nullptr, 2);
    EXPECT_NE(std::dynamic_pointer_cast<flnetwork::TcpIpcConnectionHandlerOSX>(handler), nullptr);
    EXPECT_EQ(handler->GetPort(), 0);
}

// The process handler takes class 1 types 141, 145 and 146, is held weakly and handles nothing yet.
TEST_F(IpcFactoryTest, ProcessHandlerIsRegisteredForTheServiceRequestsAndHandlesNothingYet) {
    flnetwork::IpcFactoryOSX osx;
    auto handler = osx.CreateIpcProcessHandler(m_hub);
    ASSERT_NE(std::dynamic_pointer_cast<flnetwork::IpcProcessHandlerOSX>(handler), nullptr);
    ASSERT_EQ(m_hub->registrations.size(), 1u);
    const auto& registration = m_hub->registrations[0];
    EXPECT_EQ(registration.commandClass, 1);
    EXPECT_EQ(registration.types, (std::set<uint8_t>{141, 145, 146}));
    EXPECT_EQ(registration.entry.priority, 4);
    EXPECT_EQ(registration.entry.handler.lock(), handler);
    for (uint8_t type : {141, 145, 146, 1}) {
        EXPECT_FALSE(
            handler->HandleIpcCommand(std::make_shared<flhelper::BCommand>(type, uint8_t{1}), nullptr));
    }
    handler.reset();
    EXPECT_TRUE(registration.entry.handler.expired());
}

// Both factories make the Darwin initialisation and register it for Control_InitIPC and type 108.
TEST_F(IpcFactoryTest, InitialisationIsTheDarwinFormRegisteredWithTheHub) {
    flnetwork::IpcFactoryDarwin darwin;
    flnetwork::IpcFactoryOSX osx;
    for (IpcFactory* factory : std::vector<IpcFactory*>{&darwin, &osx}) {
        m_hub->registrations.clear();
        const auto init = factory->CreateIpcInitConnection(nullptr, m_hub, nullptr, nullptr, Version);
        ASSERT_NE(std::dynamic_pointer_cast<flnetwork::IpcInitConnectionDarwin>(init), nullptr);
        ASSERT_EQ(m_hub->registrations.size(), 1u);
        const auto& registration = m_hub->registrations[0];
        EXPECT_EQ(registration.commandClass, 1);
        EXPECT_EQ(registration.types, (std::set<uint8_t>{1, 108}));
        EXPECT_EQ(registration.entry.priority, 4);
        EXPECT_EQ(registration.entry.handler.lock(), init);
    }
}

class FixedReason : public flnetwork::IDisconnectReasonManipulator {
public:
    uint32_t AmendDisconnectReason(const flprocessconnector::ConnectedProcessInfo&, uint32_t) override {
        return 4;
    }
};

class LastReason : public flnetwork::DefaultProcessConnectionTracker {
public:
    void ProcessDisconnected(const flprocessconnector::ConnectedProcessInfo&, uint32_t reason) override {
        last = reason;
    }
    uint32_t last = 0;
};

// The process-connection registrar asks the disconnect-reason registrar it was made with.
TEST_F(IpcFactoryTest, RegistrarCreatorsLinkTheReasonRegistrarIntoTheConnectionRegistrar) {
    IpcFactory factory;
    const auto reasons = factory.CreateIpcDisconnectReasonManipulationRegistrar();
    const auto registrar = factory.CreateIpcProcessConnectionRegistrar(reasons);
    const auto manipulator = std::make_shared<FixedReason>();
    const auto tracker = std::make_shared<LastReason>();
    reasons->RegisterManipulator(manipulator);
    registrar->RegisterTracker(tracker);
    registrar->TriggerProcessDisconnected({}, 5);
    EXPECT_EQ(tracker->last, 4u);

    EXPECT_NE(factory.CreateIntraIpcConnectionHandler(), nullptr);
    EXPECT_EQ(factory.CreateIntraIpcConnectionHandler()->GetServer(), nullptr);
}

}  // namespace
