#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Application/Bootstrap/FLApplicationCommonCoreBriskel.h"
#include "Application/Bootstrap/RunCore.h"
#include "Application/Core/CallLog.h"
#include "Application/Core/CoreFakes.h"
#include "Application/Desktop/FLDesktopApplicationOSX.h"
#include "Application/History/SessionHistoryManagerInstance.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/MessageLayer/CMessageLayer.h"
#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Backend/ModelLocator/FakeBackendRoot.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/ControlCommands/FLControlCommandIPCHandler.h"
#include "Core/InterProcess/Object/FakeProcessConnector.h"
#include "Core/InterProcess/Shared/SharedIpcInHolder.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// A recording connector that also logs each wake-up command leaving over it as "wakeup:<id>", so the call
// log shows when the after-start step ran.
class WakeupLoggingConnector : public FakeProcessConnector {
public:
    explicit WakeupLoggingConnector(CallLog& log)
        : FakeProcessConnector(flprocessconnector::ProcessConnector::ProcessConnectorType_Intra),
          m_log(log) {}

    bool SendCommand(const flhelper::BCommand& command) override {
        if (command.GetCommandClass() == 1 && command.GetCommandType() == 23)
            m_log.Add("wakeup:" + std::to_string(command.GetParamUInt32(1).second));
        return FakeProcessConnector::SendCommand(command);
    }

private:
    CallLog& m_log;
};

// A control-command handler the test's creator hands out (the stand-in's handler takes no command).
class PlainControlCommandHandler : public flapplication::FLControlCommandIPCHandler {};

// The desktop application with the hooks the start sequence asks made visible on the call log:
// "hook:InitializePlatform" (first step of Initialize), "hook:IsAgent", "hook:ConnectToService",
// "hook:OnShutDownStarting" (first step of ShutDown). The backend root is the test's.
class BootstrapTestApplication : public flapplication::FLDesktopApplicationOSX {
public:
    BootstrapTestApplication(CallLog& log, std::optional<std::string> configurationId = std::nullopt)
        : FLDesktopApplicationOSX(flversion::BuildVersion(15, 7, 3, L"", ""), std::move(configurationId),
                                  std::nullopt),
          m_log(log) {}

    bool canInitialize = true;
    bool agent = false;
    bool connectResult = true;
    // Runs inside IsAgent, right after Initialize (the settings exist then).
    std::function<void()> afterInitialize;
    // The backend root CreateBackendRoot hands out (none when empty); it answers the process-wide settings.
    std::shared_ptr<FakeBackendRoot> backendRoot;

    // Runs inside IsAgent before afterInitialize.
    std::function<void()> onInitialized;

    bool IsAgent() override {
        m_log.Add("hook:IsAgent");
        if (onInitialized) onInitialized();
        if (afterInitialize) afterInitialize();
        return agent;
    }
    bool ConnectToService() override {
        m_log.Add("hook:ConnectToService");
        return connectResult;
    }

protected:
    void InitializePlatform() override {
        m_log.Add("hook:InitializePlatform");
        FLDesktopApplicationOSX::InitializePlatform();
    }
    bool CanInitialize() override { return canInitialize && FLDesktopApplicationOSX::CanInitialize(); }
    void OnShutDownStarting() override {
        m_log.Add("hook:OnShutDownStarting");
        FLDesktopApplicationOSX::OnShutDownStarting();
    }
    std::shared_ptr<flmodellocator::IBackendRoot> CreateBackendRoot(
        std::shared_ptr<flshared::BlockableDispatcher>,
        std::shared_ptr<flguibackend::ClientConnector::IChatConnector>, std::shared_ptr<void>,
        std::shared_ptr<void>, std::shared_ptr<void>) override {
        if (backendRoot && !backendRoot->settings) backendRoot->settings = Settings();
        return backendRoot;
    }

private:
    CallLog& m_log;
};

// The bridge over the test's application object.
class TestCoreBridge : public flapplication::FLApplicationCommonCoreBriskel {
public:
    explicit TestCoreBridge(std::shared_ptr<flapplication::FLDesktopApplicationOSX> application)
        : FLApplicationCommonCoreBriskel(std::move(application)) {}
};

// A clean process for running the core's start sequence: the core's stand-ins over a recording IPC object,
// a secure network for the application side's audit log, a control-command handler creator that logs
// "FLControlCommandIPCHandler::Create:ipc" (or ":other") and keeps what it made, and a backend root with an
// account and a first service. The test makes its own application object over `backendRoot` and releases
// it before TearDown, which resets the process-wide objects the start touches. UseSharedIpc makes the
// process-wide IPC object, once the application is initialised, the shared layer's test object over a
// connector that logs its wake-up commands; "ipc" then names that object.
class BootstrapFixture : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flapplication::ResetShutdownCoreOnceForTests();
        flgui::CMessageLayer::ResetForTests();
        ResetSessionHistoryManagerForTests();
        flversion::SetEditionId(10);
        fakes = std::make_unique<CoreStandInFakes>(log);
        fakes->ipc = ipc;
        flclientbase::SetGlobalCallbackHolder([] { return std::make_shared<RecordingSecureNetwork>(); });
        flapplication::FLControlCommandIPCHandler::SetCreator(
            [this](const flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>>& interProcess) {
                const bool ours = interProcess.get() == ipc.get() ||
                                  (sharedIpc && interProcess.get() == sharedIpc->object.get());
                log.Add(std::string("FLControlCommandIPCHandler::Create:") + (ours ? "ipc" : "other"));
                // Nothing answered the in-process start, which replaced the recording connector: it goes
                // back so that the after-start step's wake-ups are seen.
                if (sharedIpc) sharedIpc->RestoreRecordingConnector();
                controlHandler = std::make_shared<PlainControlCommandHandler>();
                return controlHandler;
            });
        backendRoot->account = std::make_shared<RecordingAccount>();
        backendRoot->firstService = std::make_shared<int>(1);
    }
    void TearDown() override {
        flapplication::FLControlCommandIPCHandler::SetCreator({});
        controlHandler.reset();
        sharedIpc.reset();
        fakes.reset();
        flgui::MessageBoxHandlerHolder::Set(nullptr);
        flmodellocator::ResetBackendRoot();
        flgui::CMessageLayer::ResetForTests();
        ResetSessionHistoryManagerForTests();
        flapplication::ResetShutdownCoreOnceForTests();
        CoreRuntime::TearDown();
    }

    CallLog log;
    std::unique_ptr<CoreStandInFakes> fakes;
    std::shared_ptr<RecordingInterProcessGUI> ipc = std::make_shared<RecordingInterProcessGUI>(log);
    std::unique_ptr<SharedIpcInHolder> sharedIpc;

    // The application's start limit of the in-process connection is shortened: nothing answers on the
    // network control's connector server.
    void UseSharedIpc(BootstrapTestApplication& application) {
        application.onInitialized = [this] {
            sharedIpc = std::make_unique<SharedIpcInHolder>(flversion::BuildVersion(15, 7, 3, L"", ""),
                                                            std::make_shared<WakeupLoggingConnector>(log));
            sharedIpc->object->SetIntraStartLimitForTests(boost::posix_time::milliseconds(50));
        };
    }
    // The last control-command handler the creator made.
    std::shared_ptr<flapplication::FLControlCommandIPCHandler> controlHandler;
    std::shared_ptr<FakeBackendRoot> backendRoot = std::make_shared<FakeBackendRoot>();
};

}  // namespace fltest
