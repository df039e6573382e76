#pragma once

#include <memory>
#include <string>

#include "Application/Core/FLApplication.h"
#include "Application/History/ISessionHistoryManager.h"
#include "Application/Shared/ITrayNotificationHandler.h"
#include "Application/Statistics/IApplicationStartStatisticComponent.h"
#include "CallLog.h"
#include "Core/Backend/CreativeSystem/FakeCreativeBackend.h"
#include "Core/Backend/ModelLocator/FakeBackendRoot.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/Settings/Shared/IInstantSupportObserver.h"

namespace fltest {

// An application whose hooks append "hook:<name>" to the call log and hand out what the test put into its
// members (a fake backend root and creative backend unless the test changes them).
class TestApplication : public flapplication::FLApplication {
public:
    TestApplication(CallLog& log, const flversion::BuildVersion& version)
        : FLApplication(version), m_log(log) {}

    bool canInitialize = true;
    std::shared_ptr<FakeBackendRoot> backendRoot = std::make_shared<FakeBackendRoot>();
    std::shared_ptr<FakeCreativeBackend> creativeBackend = std::make_shared<FakeCreativeBackend>();
    std::shared_ptr<void> startupExtension = std::make_shared<int>(1);
    std::wstring customConfigurationId;
    std::wstring secondaryConfigurationId;
    bool shutDownSessionsFully = true;
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher;

    // Members a test reads.
    using FLApplication::m_configurationHubData;
    using FLApplication::m_featureConfigurationAdapter;
    using FLApplication::m_interProcess;
    using FLApplication::m_localDevice;
    using FLApplication::m_statisticsSettingsListener;

protected:
    void Hook(const char* name) { m_log.Add(std::string("hook:") + name); }

    void InitializePlatform() override { Hook("InitializePlatform"); }
    void InitializeMainThreadCall() override { Hook("InitializeMainThreadCall"); }
    bool CanInitialize() override {
        Hook("CanInitialize");
        return canInitialize;
    }
    std::shared_ptr<flgui::SettingsObserver> InitializeSettingsObserver() override {
        Hook("InitializeSettingsObserver");
        return {};
    }
    std::weak_ptr<flshared::ITrayNotificationHandler> InitializeNotificationHandler() override {
        Hook("InitializeNotificationHandler");
        return {};
    }
    bool ConnectToService() override { return false; }
    bool IsAgent() override { return false; }
    void SendDisplayInformation() override { Hook("SendDisplayInformation"); }
    void StartServerHandler() override { Hook("StartServerHandler"); }
    void ShutdownInterProcess() override { Hook("ShutdownInterProcess"); }
    void StartServerConnection() override { Hook("StartServerConnection"); }
    void InitializeMessageLayer() override { Hook("InitializeMessageLayer"); }
    void ShutDownMessageLayer() override { Hook("ShutDownMessageLayer"); }
    void InitializeStartStatistics() override { Hook("InitializeStartStatistics"); }
    void OnShutDownFinished() override { Hook("OnShutDownFinished"); }
    void ReleaseSessionHistory() override { Hook("ReleaseSessionHistory"); }
    void OnShutDownStarting() override { Hook("OnShutDownStarting"); }
    void ShutDownAccountPictures() override { Hook("ShutDownAccountPictures"); }
    void ShutdownHookA() override { Hook("ShutdownHookA"); }
    void StopServerConnection() override { Hook("StopServerConnection"); }
    void ReleaseStatistics() override { Hook("ReleaseStatistics"); }
    void ShutdownHookB() override { Hook("ShutdownHookB"); }
    void ReleaseServerHandler() override { Hook("ReleaseServerHandler"); }
    void ShutdownHookC() override { Hook("ShutdownHookC"); }
    void ShutdownHookD() override { Hook("ShutdownHookD"); }
    void ShutdownHookE() override { Hook("ShutdownHookE"); }
    void ShutdownHookF() override { Hook("ShutdownHookF"); }
    void ShutdownHookG() override { Hook("ShutdownHookG"); }
    void ShutdownHookI() override { Hook("ShutdownHookI"); }
    void ShutdownHookK() override { Hook("ShutdownHookK"); }
    void ShutDownBackendRoot() override {
        Hook("ShutDownBackendRoot");
        FLApplication::ShutDownBackendRoot();
    }
    bool ShouldShutDownSessionsFully() override {
        Hook("ShouldShutDownSessionsFully");
        return shutDownSessionsFully;
    }
    std::shared_ptr<void> CreateReservedD() override {
        Hook("CreateReservedD");
        return {};
    }
    std::shared_ptr<void> CreateReservedE() override {
        Hook("CreateReservedE");
        return {};
    }
    std::shared_ptr<flmodellocator::IBackendRoot> InitializeBackendRoot(
        std::shared_ptr<flshared::BlockableDispatcher>,
        std::shared_ptr<flguibackend::ClientConnector::IChatConnector>, std::shared_ptr<void>,
        std::shared_ptr<void>, std::shared_ptr<void>) override {
        Hook("InitializeBackendRoot");
        // A root hands out the process-wide settings.
        if (!backendRoot->settings) backendRoot->settings = Settings();
        return backendRoot;
    }
    std::shared_ptr<flcreativesystem::ICreativeBackend> CreateCreativeBackend(
        std::shared_ptr<flgui::SystemStateOSX>, std::shared_ptr<flaccount::IAccount>,
        std::shared_ptr<void>) override {
        Hook("CreateCreativeBackend");
        return creativeBackend;
    }
    std::shared_ptr<void> CreateReservedA() override {
        Hook("CreateReservedA");
        return {};
    }
    std::shared_ptr<void> CreateReservedB() override {
        Hook("CreateReservedB");
        return {};
    }
    void CreateSessionFactories(std::shared_ptr<flapplication::MeetingLoginStateHandler> handler) override {
        Hook("CreateSessionFactories");
        FLApplication::CreateSessionFactories(std::move(handler));
    }
    std::shared_ptr<void> CreateVoIPInfraAdapter() override {
        Hook("CreateVoIPInfraAdapter");
        return {};
    }
    std::shared_ptr<flclientbase::IDispatcher> GetFrontendDispatcher() override {
        Hook("GetFrontendDispatcher");
        return frontendDispatcher;
    }
    std::shared_ptr<void> GetStartupExtension() override {
        Hook("GetStartupExtension");
        return startupExtension;
    }
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> CreateWindowBlacklist() override {
        Hook("CreateWindowBlacklist");
        return {};
    }
    std::pair<std::shared_ptr<void>, std::shared_ptr<void>> CreateSessionInvitations(
        std::shared_ptr<flsettings::ISettings>,
        std::shared_ptr<flinterprocessbase::IInterProcessBase>) override {
        Hook("CreateSessionInvitations");
        return {};
    }
    void InitializeAuditLog() override { Hook("InitializeAuditLog"); }
    void SetAuditLogAccount(std::shared_ptr<flmodellocator::IBackendRoot>) override {
        Hook("SetAuditLogAccount");
    }
    std::shared_ptr<void> CreateUIHandlers() override {
        Hook("CreateUIHandlers");
        return {};
    }
    std::shared_ptr<void> CreatePasswordProviderFactory() override {
        Hook("CreatePasswordProviderFactory");
        return {};
    }
    std::shared_ptr<void> CreateReservedC() override {
        Hook("CreateReservedC");
        return {};
    }
    std::shared_ptr<void> CreateUserConfirmation() override {
        Hook("CreateUserConfirmation");
        return {};
    }
    std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager> CreateTemporaryPasswordManager()
        override {
        Hook("CreateTemporaryPasswordManager");
        return {};
    }
    std::shared_ptr<void> CreatePartnerlistPersistenceFactory() override {
        Hook("CreatePartnerlistPersistenceFactory");
        return {};
    }
    std::shared_ptr<flshared::ISessionHistoryManager> CreateSessionHistory(std::shared_ptr<void>,
                                                                           std::shared_ptr<void>) override {
        Hook("CreateSessionHistory");
        return {};
    }
    std::shared_ptr<flinstantsupport::IInstantSupportObserver> CreateInstantSupportObserver(
        std::shared_ptr<flshared::CEventHub> eventHub) override {
        m_log.Add(std::string("hook:CreateInstantSupportObserver:") + (eventHub ? "hub" : "none"));
        return {};
    }
    void SetInstantSupportIpc(std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc) override {
        m_log.Add(std::string("hook:SetInstantSupportIpc:") + (ipc ? "ipc" : "none"));
    }
    std::shared_ptr<flguibackend::ClientConnector::IChatConnector> CreateChatConnector() override {
        Hook("CreateChatConnector");
        return {};
    }
    void CreateServerHandler() override { Hook("CreateServerHandler"); }
    void OnNetworkCreated() override { Hook("OnNetworkCreated"); }
    std::wstring GetCustomConfigurationId() override { return customConfigurationId; }
    std::wstring GetSecondaryConfigurationId() override { return secondaryConfigurationId; }
    std::shared_ptr<flapplication::IApplicationStartStatisticComponent> CreateApplicationStartStatistics()
        override {
        Hook("CreateApplicationStartStatistics");
        return {};
    }

private:
    CallLog& m_log;
};

}  // namespace fltest
