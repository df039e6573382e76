#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/InterProcess/Object/IpcRouterClockCreator.h"
#include "Core/InterProcess/Object/TestInterProcess.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Peers/PeerProgram.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Support/CoreRuntime.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::IInterProcessBase;

// Network mode 2 listens 100 above the port setting: the hub's socket is "ipc-6039".
constexpr int PortSetting = 5939;
constexpr uint32_t Port = 6039;
// The port in the high half and a non-zero low byte: the object connects to exactly this port.
constexpr uint32_t PortOverride = (Port << 16) | 1;

// The test object, keeping the service's refusal (Control_DisconnectIPC) when one arrives.
class RefusalRecordingInterProcess : public fltest::TestInterProcess {
public:
    using TestInterProcess::TestInterProcess;

    std::optional<BCommand> Refusal() const {
        std::lock_guard lock(m_refusalMutex);
        return m_refusal;
    }

protected:
    void ProcessControlCommand(std::shared_ptr<BCommand> command) override {
        if (command->GetCommandType() == 22) {
            std::lock_guard lock(m_refusalMutex);
            m_refusal = *command;
        }
        TestInterProcess::ProcessControlCommand(std::move(command));
    }

private:
    mutable std::mutex m_refusalMutex;
    std::optional<BCommand> m_refusal;
};

// The user-interface IPC object of this process against the hub of another, over the local socket.
class HubAcrossProcessesTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flplatform::IpcEndpoint::SetDirectoryForTests(m_ipcDirectory.Path());
        // Made here, read by the hub: both ends hold the same secrets.
        flinterprocessbase::IpcSecrets::SetForTests(
            flinterprocessbase::IpcSecrets::LoadOrCreate(SecretsFile()));
        m_object = std::make_shared<RefusalRecordingInterProcess>(IInterProcessBase::UserInterfaceProcessType,
                                                                  flversion::BuildVersion(15, 8, 3, L"", ""));
        m_object->RouteInitResponses(true);
    }
    void TearDown() override {
        m_object->StopCommunication(1);
        if (m_connect.valid()) m_connect.wait();
        m_object.reset();
        m_hub.reset();
        flinterprocessbase::IpcSecrets::ResetForTests();
        flinterprocessbase::IpcRouterClockCreator::ResetForTests();
        flplatform::IpcEndpoint::SetDirectoryForTests("");
        CoreRuntime::TearDown();
    }

    std::string SecretsFile() const { return m_ipcDirectory.Path() + "/IpcSecrets"; }

    // fl-ipc-hub in a process of its own; answers whether it said "ready" (rather than ending first).
    bool StartHub(const std::string& version) {
        m_hub = std::make_unique<fltest::PeerProgram>(
            FL_IPC_HUB_PROGRAM, std::vector<std::string>{m_ipcDirectory.Path(), std::to_string(PortSetting),
                                                         SecretsFile(), version});
        return Time().RunUntil([&] { return m_hub->HasLine("ready") || !m_hub->Running(); }) &&
               m_hub->HasLine("ready");
    }

    // Connect blocks until the exchange ends: it runs on a worker thread.
    void StartConnect() {
        m_connect = std::async(std::launch::async, [this] {
            flinterprocessbase::IpcSettings settings;
            settings.port = Port;
            return m_object->Connect(PortOverride, true, true, settings);
        });
    }
    bool ConnectReturned() const {
        return m_connect.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
    }

    fltest::TemporaryDirectory m_ipcDirectory;
    std::unique_ptr<fltest::PeerProgram> m_hub;
    std::shared_ptr<RefusalRecordingInterProcess> m_object;
    std::future<bool> m_connect;
};

TEST_F(HubAcrossProcessesTest, TheObjectReachesState3AndHasItsClass2CommandAnswered) {
    ASSERT_TRUE(StartHub("15.8.3"));

    StartConnect();
    ASSERT_TRUE(Time().RunUntil([&] { return ConnectReturned(); })) << "Connect did not return";
    EXPECT_TRUE(m_connect.get());
    EXPECT_EQ(m_object->GetState(), IInterProcessBase::StateInitialised);
    EXPECT_TRUE(m_object->HasRunningProcess(IInterProcessBase::ServiceProcessType));
    m_object->FlushQueuedCommands(true);

    struct Outcome {
        std::mutex mutex;
        std::optional<uint8_t> result;
        uint32_t answered = 0;
    };
    auto outcome = std::make_shared<Outcome>();
    BCommand command(7, 2);
    const uint32_t commandId = m_object->SendCommand(
        command, IInterProcessBase::ServiceProcessType,
        [outcome](const BCommand& answer, uint8_t result) {
            std::lock_guard lock(outcome->mutex);
            outcome->result = result;
            outcome->answered = answer.GetParamUInt32(250).second;
        },
        30, false);
    ASSERT_TRUE(Time().RunUntil([&] {
        std::lock_guard lock(outcome->mutex);
        return outcome->result.has_value();
    })) << "the hub's answer never reached the callback";
    {
        std::lock_guard lock(outcome->mutex);
        EXPECT_EQ(*outcome->result, 0);
        EXPECT_EQ(outcome->answered, commandId);
    }
    EXPECT_FALSE(m_object->Refusal().has_value());

    m_object->StopCommunication(1);
    EXPECT_EQ(m_hub->Terminate(), 0);
    EXPECT_EQ(m_hub->Lines(), (std::vector<std::string>{"ready", "answered 2.7"}));
}

TEST_F(HubAcrossProcessesTest, AHubOfTheNextBuildRefusesTheObjectAsIncompatible) {
    ASSERT_TRUE(StartHub("15.8.4"));

    StartConnect();
    ASSERT_TRUE(Time().RunUntil([&] { return m_object->Refusal().has_value(); }))
        << "the hub never refused the object";
    const BCommand refusal = *m_object->Refusal();
    EXPECT_EQ(refusal.GetCommandClass(), 1);
    EXPECT_EQ(refusal.GetParamUInt32(1).second, 8u);
    EXPECT_EQ(refusal.GetParamString(7).second, L"IncompatibleVersion");
    EXPECT_EQ(refusal.GetParamString(5).second, L"4");
    EXPECT_NE(m_object->GetState(), IInterProcessBase::StateInitialised);

    // Nothing initialises the object: stopping ends the waiting Connect with false.
    m_object->StopCommunication(1);
    ASSERT_TRUE(Time().RunUntil([&] { return ConnectReturned(); }));
    EXPECT_FALSE(m_connect.get());
    EXPECT_EQ(m_hub->Terminate(), 0);
}

}  // namespace
