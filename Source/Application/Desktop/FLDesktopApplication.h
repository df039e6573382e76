#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Application/Core/FLApplication.h"
#include "Core/Helper/Signals/DirectSignal.h"

namespace flguibackend {
class ITimeToReadyStatistics;
class TelemetryAccountObserver;
namespace AccountPictureCache {
class IAccountPictureCache;
}
}  // namespace flguibackend

namespace flapplication {

// The desktop edition's filling of the core application object: which services exist (backend root,
// account pictures, audit log, creative backend, session history, login and message-layer objects,
// statistics). The platform's part is FLDesktopApplicationOSX. Main thread only, like its base.
class FLDesktopApplication : public FLApplication {
public:
    ~FLDesktopApplication() override;

    bool IsConnectedToService() const { return FLApplication::IsConnectedToService(); }
    // Empty when the launch time is unknown (0) or before the backend root was made.
    std::shared_ptr<flguibackend::ITimeToReadyStatistics> GetTimeToReadyStatistics() const;
    std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> GetAccountPictureCache() const;
    // The process-wide main-thread dispatcher; the dependency container hands it to the user-interface side.
    std::shared_ptr<flclientbase::IDispatcher> GetFrontendDispatcher() override;

protected:
    explicit FLDesktopApplication(const flversion::BuildVersion& buildVersion);

    std::shared_ptr<flgui::SettingsObserver> InitializeSettingsObserver() override;
    void StartServerHandler() override;
    void ReleaseStatistics() override;
    void ShutDownAccountPictures() override;
    void CreateServerHandler() override;
    void StartServerConnection() override;
    void StopServerConnection() override;
    void ReleaseServerHandler() override;
    void InitializeMessageLayer() override;
    void ShutDownMessageLayer() override;
    void InitializeStartStatistics() override;
    void ReleaseSessionHistory() override;
    std::shared_ptr<void> CreateReservedD() override;
    std::shared_ptr<void> CreateReservedE() override;
    std::shared_ptr<flmodellocator::IBackendRoot> InitializeBackendRoot(
        std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
        std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
        std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
        std::shared_ptr<void> partnerlistPersistenceFactory) override;
    std::shared_ptr<flcreativesystem::ICreativeBackend> CreateCreativeBackend(
        std::shared_ptr<flgui::SystemStateOSX> systemState, std::shared_ptr<flaccount::IAccount> account,
        std::shared_ptr<void> furtherBackendObject) override;
    std::shared_ptr<void> CreateVoIPInfraAdapter() override;
    std::shared_ptr<void> CreateReservedF() override;
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> CreateWindowBlacklist() override;
    std::pair<std::shared_ptr<void>, std::shared_ptr<void>> CreateSessionInvitations(
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) override;
    void InitializeAuditLog() override;
    void SetAuditLogAccount(std::shared_ptr<flmodellocator::IBackendRoot> backendRoot) override;
    std::shared_ptr<void> CreateUIHandlers() override;
    std::shared_ptr<void> CreatePasswordProviderFactory() override;
    std::shared_ptr<void> CreateReservedC() override;
    std::shared_ptr<void> CreateUserConfirmation() override;
    std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager> CreateTemporaryPasswordManager()
        override;
    std::shared_ptr<flshared::ISessionHistoryManager> CreateSessionHistory(
        std::shared_ptr<void> reservedA, std::shared_ptr<void> reservedB) override;
    std::shared_ptr<IApplicationStartStatisticComponent> CreateApplicationStartStatistics() override;

    // Builds the backend root (the arguments of InitializeBackendRoot).
    virtual std::shared_ptr<flmodellocator::IBackendRoot> CreateBackendRoot(
        std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
        std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
        std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
        std::shared_ptr<void> partnerlistPersistenceFactory);
    // Where the custom configuration is searched for: one empty path here.
    virtual std::vector<std::wstring> GetCustomConfigurationPaths();
    virtual bool IsReservedFlag();

    uint64_t m_launchTime = 0;
    std::shared_ptr<flguibackend::ITimeToReadyStatistics> m_timeToReadyStatistics;
    std::shared_ptr<flguibackend::TelemetryAccountObserver> m_telemetryAccountObserver;
    // Handed to the outgoing-login UI handlers.
    std::shared_ptr<flstd::DirectSignal<void()>> m_loginSignal;
    std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> m_accountPictureCache;
    std::shared_ptr<void> m_furtherMember;
};

}  // namespace flapplication
