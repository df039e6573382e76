#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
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

std::string Quote(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// fl-ipc-hub in a process of its own: started with the arguments, read until it says "ready", and ended with
// SIGTERM. The shell prints its own process id before it becomes the hub, so the hub can be signalled.
class HubProcess {
public:
    HubProcess(const std::string& directory, const std::string& secretsFile, const std::string& version) {
        const std::string command = "echo $$; exec " + Quote(FL_IPC_HUB_PROGRAM) + " " + Quote(directory) +
                                    " " + std::to_string(PortSetting) + " " + Quote(secretsFile) + " " +
                                    Quote(version);
        m_pipe = ::popen(command.c_str(), "r");
        if (m_pipe == nullptr) return;
        const std::string pid = ReadLine();
        if (!pid.empty()) m_pid = std::stoi(pid);
        m_ready = ReadLine() == "ready";
    }
    ~HubProcess() { Stop(); }
    HubProcess(const HubProcess&) = delete;
    HubProcess& operator=(const HubProcess&) = delete;

    bool IsReady() const { return m_ready; }

    // Ends the hub; its exit code (-1 when it did not exit normally) and what it printed after "ready".
    int Stop() {
        if (m_pipe == nullptr) return m_exitCode;
        if (m_pid > 0) ::kill(m_pid, SIGTERM);
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) m_output.push_back(line);
        const int status = ::pclose(m_pipe);
        m_pipe = nullptr;
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_exitCode;
    }
    const std::vector<std::string>& Output() const { return m_output; }

private:
    // One line without its end; empty at the end of the output.
    std::string ReadLine() {
        std::string line;
        for (int c = std::fgetc(m_pipe); c != EOF && c != '\n'; c = std::fgetc(m_pipe))
            line += static_cast<char>(c);
        return line;
    }

    FILE* m_pipe = nullptr;
    int m_pid = 0;
    bool m_ready = false;
    int m_exitCode = -1;
    std::vector<std::string> m_output;
};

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

    void StartHub(const std::string& version) {
        m_hub = std::make_unique<HubProcess>(m_ipcDirectory.Path(), SecretsFile(), version);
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
    std::unique_ptr<HubProcess> m_hub;
    std::shared_ptr<RefusalRecordingInterProcess> m_object;
    std::future<bool> m_connect;
};

TEST_F(HubAcrossProcessesTest, TheObjectReachesState3AndHasItsClass2CommandAnswered) {
    StartHub("15.8.3");
    ASSERT_TRUE(m_hub->IsReady());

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
    EXPECT_EQ(m_hub->Stop(), 0);
    EXPECT_EQ(m_hub->Output(), std::vector<std::string>{"answered 2.7"});
}

TEST_F(HubAcrossProcessesTest, AHubOfTheNextBuildRefusesTheObjectAsIncompatible) {
    StartHub("15.8.4");
    ASSERT_TRUE(m_hub->IsReady());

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
    EXPECT_EQ(m_hub->Stop(), 0);
}

}  // namespace
