#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/InterProcess/Base/IIpcCommandHandler.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/InterProcess/Network/HubFixture.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Core/InterProcess/Shared/TestInterProcessShared.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Peers/PeerProgram.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flinterprocessbase::IInterProcessBase;
using fltest::TestInterProcessShared;

constexpr uint32_t UserInterfaceType = IInterProcessBase::UserInterfaceProcessType;
constexpr uint32_t ServiceType = IInterProcessBase::ServiceProcessType;
constexpr uint8_t ParamSenderType = 243;
constexpr uint8_t ParamAnsweredId = 250;
constexpr uint8_t ParamMask = 253;
constexpr uint8_t ParamCommandId = 255;

// The scripted service's socket: port 7004 in the high half, a non-zero low byte so that the override holds.
constexpr uint16_t ScriptedServicePort = 7004;
constexpr uint32_t ScriptedServicePortOverride = (uint32_t{ScriptedServicePort} << 16) | 1;

// A service-side handler of the hub that keeps every command it is handed and answers it as the service
// does: same class and type, 250 = the request's number, back to the sender's process type in its session.
class AnsweringRecorder : public flinterprocessbase::INetworkIPCCommandHandler {
public:
    explicit AnsweringRecorder(std::weak_ptr<flinterprocessbase::IInterProcessNetwork> hub)
        : m_hub(std::move(hub)) {}

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector> connector) override {
        {
            std::lock_guard lock(m_mutex);
            m_commands.push_back(*command);
        }
        const auto hub = m_hub.lock();
        if (!hub || !connector) return false;
        flhelper::BCommand answer(command->GetCommandType(), command->GetCommandClass());
        answer.AddParamUInt32(ParamAnsweredId, command->GetParamUInt32(ParamCommandId).second);
        return hub->SendCommand(answer, static_cast<uint32_t>(command->GetParamInt32(ParamSenderType).second),
                                static_cast<uint32_t>(connector->GetSessionId()), true);
    }

    std::vector<flhelper::BCommand> Commands() const {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }

private:
    const std::weak_ptr<flinterprocessbase::IInterProcessNetwork> m_hub;
    mutable std::mutex m_mutex;
    std::vector<flhelper::BCommand> m_commands;
};

// A handler of the user-interface side that keeps the types of the commands it is handed.
class RecordingHandler : public flinterprocessbase::IIpcCommandHandler {
public:
    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override {
        std::lock_guard lock(m_mutex);
        m_types.push_back(command->GetCommandType());
        return true;
    }
    std::vector<uint8_t> Types() const {
        std::lock_guard lock(m_mutex);
        return m_types;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_types;
};

class InterProcessSharedRoadTest : public fltest::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        m_logLevelBefore = GetLogLevel();
        flplatform::IpcEndpoint::SetDirectoryForTests(m_ipcDirectory.Path());
    }
    void TearDown() override {
        for (const auto& object : m_objects) object->StopCommunication(1);
        for (auto& connect : m_connects) {
            if (connect.valid()) connect.wait();
        }
        m_objects.clear();
        flshared::SettingsHolder::ResetForTests();
        flplatform::IpcEndpoint::SetDirectoryForTests("");
        SetLogLevel(m_logLevelBefore);
        HubFixture::TearDown();
    }

    // A user-interface object of the hub's version; it takes the secrets in force now.
    std::shared_ptr<TestInterProcessShared> NewObject() {
        m_objects.push_back(std::make_shared<TestInterProcessShared>(UserInterfaceType, Version()));
        return m_objects.back();
    }

    // The object joined to the hub over the intra-process connector, initialised and, as the application
    // does once it is ready, processing what it receives.
    std::shared_ptr<TestInterProcessShared> StartedObject() {
        auto object = NewObject();
        object->StartIntraCommunication(intra->GetServer());
        EXPECT_EQ(object->GetState(), IInterProcessBase::StateInitialised);
        object->FlushQueuedCommands(true);
        return object;
    }

    // The fixture's secrets in a file the scripted service reads (as the product keeps it: 0600).
    std::string WriteSecretsFile() const {
        const std::string path = m_ipcDirectory.Path() + "/IpcSecrets";
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(secrets.answer.data()), secrets.answer.size());
            file.write(reinterpret_cast<const char*>(secrets.check.data()), secrets.check.size());
        }
        std::filesystem::permissions(path,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace);
        return path;
    }

    // Connects the object over the local socket (Connect blocks until the exchange ends, so it runs on a
    // thread of its own) and answers whether it returned successfully.
    bool ConnectOverTheLocalSocket(const std::shared_ptr<TestInterProcessShared>& object) {
        flinterprocessbase::IpcSettings settings;
        settings.port = 6039;
        m_connects.push_back(std::async(std::launch::async, [object, settings] {
            return object->Connect(ScriptedServicePortOverride, true, true, settings);
        }));
        auto& connect = m_connects.back();
        if (connect.wait_for(fltest::HubTestPeer::WaitLimit) != std::future_status::ready) return false;
        return connect.get();
    }

    fltest::TemporaryDirectory m_ipcDirectory;
    std::vector<std::shared_ptr<TestInterProcessShared>> m_objects;
    std::vector<std::future<bool>> m_connects;
    int m_logLevelBefore = 0;
};

// ---- Main road: user-interface object, intra-process connector, hub, service handler and back ----

TEST_F(InterProcessSharedRoadTest, StartIntraCommunicationReturnsWithTheChannelInitialised) {
    fltest::LogCapture log;
    auto object = NewObject();

    object->StartIntraCommunication(intra->GetServer());

    EXPECT_TRUE(log.Contains(LogLevelInfo, L"Starting intra process connection"));
    EXPECT_EQ(object->GetState(), IInterProcessBase::StateInitialised);
    EXPECT_TRUE(log.Contains(LogLevelInfo, L"Received Control_InitIPC_Response runningProcesses=3"));
    EXPECT_TRUE(object->HasRunningProcess(ServiceType));
    const auto connector = object->GetNetworkConnector();
    ASSERT_TRUE(connector);
    EXPECT_EQ(connector->GetType(), flprocessconnector::ProcessConnector::ProcessConnectorType_Intra);
}

TEST_F(InterProcessSharedRoadTest, AServiceCommandReachesTheServiceHandlerAndItsAnswerTheCallback) {
    const auto handler = std::make_shared<AnsweringRecorder>(hub);
    hub->RegisterCommandHandler(2, {2}, {4, handler});
    auto object = StartedObject();

    // The callback may outlive this body (a failing test): it holds what it fills.
    struct Outcome {
        std::mutex mutex;
        std::optional<uint8_t> result;
        std::optional<flhelper::BCommand> answer;
    };
    const auto outcome = std::make_shared<Outcome>();
    flhelper::BCommand command(2, 2);
    object->SendCommand(
        command, ServiceType,
        [outcome](const flhelper::BCommand& received, uint8_t code) {
            std::lock_guard lock(outcome->mutex);
            outcome->result = code;
            outcome->answer = received;
        },
        10, false);

    ASSERT_TRUE(Eventually([&] {
        std::lock_guard lock(outcome->mutex);
        return outcome->result.has_value();
    })) << "commands the service handler received: "
        << handler->Commands().size();
    ASSERT_EQ(handler->Commands().size(), 1u);
    const flhelper::BCommand handled = handler->Commands().front();
    EXPECT_EQ(handled.GetParamInt32(ParamSenderType).second, 2);
    EXPECT_EQ(handled.GetParamUInt32(ParamMask).second, 1u);
    const uint32_t number = handled.GetParamUInt32(ParamCommandId).second;
    EXPECT_NE(number, 0u);
    std::lock_guard lock(outcome->mutex);
    EXPECT_EQ(*outcome->result, IInterProcessBase::ResultAnswerReceived);
    EXPECT_EQ(outcome->answer->GetParamUInt32(ParamAnsweredId).second, number);
}

TEST_F(InterProcessSharedRoadTest, AControlCommandFromTheHubReachesTheUserInterfaceDispatcher) {
    auto object = StartedObject();
    const auto handler = std::make_shared<RecordingHandler>();
    object->RegisterHandler(1, {7}, {0, handler});
    const auto serverSide = ServerSide(0);
    ASSERT_TRUE(serverSide);

    flhelper::BCommand command(7, 1);
    ASSERT_TRUE(hub->SendCommand(command, UserInterfaceType,
                                 static_cast<uint32_t>(serverSide->GetSessionId()), true));

    EXPECT_TRUE(Eventually([&] { return handler->Types() == std::vector<uint8_t>{7}; }));
}

TEST_F(InterProcessSharedRoadTest, DestroyingTheObjectWhileItHoldsTheWorkerThreadIsReported) {
    const std::wstring line = L"IPC deleted but thread or timer still alive";
    for (const bool holdThread : {false, true}) {
        SCOPED_TRACE(holdThread ? "worker thread held" : "no worker thread");
        fltest::LogCapture log;
        auto object = StartedObject();
        object->StopCommunication(1);
        // The test keeps its own reference: the thread is joined here, whatever the object does with it.
        const auto worker = std::make_shared<std::thread>([] {});
        if (holdThread) object->SetWorkerThread(worker);
        const std::weak_ptr<TestInterProcessShared> watch = object;
        object.reset();
        m_objects.clear();
        ASSERT_TRUE(Eventually([&] { return watch.expired(); }));

        EXPECT_EQ(log.Count(line), holdThread ? 1u : 0u);
        if (holdThread) {
            EXPECT_TRUE(log.Contains(LogLevelCritical, line));
        }
        if (worker->joinable()) worker->join();
    }
}

// ---- The logging settings after the initialisation response ----

TEST_F(InterProcessSharedRoadTest, TheLogLevelIsReappliedAfterAnInitialisationOverTheLocalSocketOnly) {
    fltest::LogCapture log;  // starts the main log, at level 0
    auto settings =
        std::make_shared<flhelper::Settings>(L"RoadSettings", 0, flhelper::Settings::ConverterList{},
                                             flsettings::RegistryView::Default, nullptr, false);
    settings->SetValueByLogic(flhelper::SettingsNames::Log_Level, flsettings::SettingValue(int32_t{300}));
    flshared::SettingsHolder::Set(settings);
    const int levelBefore = GetLogLevel();
    ASSERT_NE(levelBefore, 300);

    {
        SCOPED_TRACE("intra-process connector");
        StartedObject();
        EXPECT_EQ(GetLogLevel(), levelBefore);
    }
    {
        SCOPED_TRACE("local socket");
        // fl-scripted-ipc-service in a process of its own, listening on ipc-<port> in the directory.
        fltest::PeerProgram service(
            FL_SCRIPTED_IPC_SERVICE,
            std::vector<std::string>{m_ipcDirectory.Path(), std::to_string(ScriptedServicePort),
                                     WriteSecretsFile()});
        ASSERT_TRUE(Eventually([&] { return service.HasLine("ready") || !service.Running(); }));
        ASSERT_TRUE(service.HasLine("ready"));
        auto object = NewObject();
        ASSERT_TRUE(ConnectOverTheLocalSocket(object));
        EXPECT_EQ(object->GetState(), IInterProcessBase::StateInitialised);
        EXPECT_EQ(object->GetNetworkConnector()->GetType(),
                  flprocessconnector::ProcessConnector::ProcessConnectorType_Tcp);
        // The level is reapplied on the connection's thread right after the event that lets Connect return.
        EXPECT_TRUE(Eventually([] { return GetLogLevel() == 300; })) << "log level " << GetLogLevel();
        object->StopCommunication(1);
        EXPECT_EQ(service.Terminate(), 0);
    }
}

// ---- A start that never completes ----

TEST_F(InterProcessSharedRoadTest, AnIntraStartWhoseServerNeverAnswersReturnsAfterTheLimit) {
    fltest::LogCapture log;
    // Joins the client but never reads what it is sent.
    const auto silent = std::make_shared<flprocessconnector::IntraProcessConnectorServer>(
        [](std::weak_ptr<flprocessconnector::ProcessConnector>,
           flprocessconnector::ProcessConnector::EventFuncError) {});
    auto object = NewObject();
    object->SetIntraStartLimitForTests(boost::posix_time::milliseconds(300));

    object->StartIntraCommunication(silent);

    EXPECT_TRUE(log.Contains(LogLevelCritical, L"StartIntraCommunication: initialisation did not complete"));
    // The wait leaves the state as the exchange left it: the nonce went out and nothing came back.
    EXPECT_EQ(object->GetState(), IInterProcessBase::StateInitialising);
    EXPECT_FALSE(object->HasRunningProcess(ServiceType));
    silent->StopAll();
}

}  // namespace
