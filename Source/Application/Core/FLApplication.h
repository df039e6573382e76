#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Statistics/StatisticsGuard.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/StatisticsEvents/SettingsListener/StatisticsSettingsListener.h"

namespace flsettings {
class ISettings;
}
namespace flshared {
class BlockableDispatcher;
class CEventHub;
class ISessionHistoryManager;
class ITrayNotificationHandler;
}  // namespace flshared
namespace flclientbase {
class IDispatcher;
}
namespace flclientbase::ClientFeatureConfigurationHandler {
class ClientFeatureConfigurationAdapter;
}
namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flinstantsupport {
class IInstantSupportObserver;
}
namespace flguibackend {
class GlobalPhoneTable;
class IBehavioralStatisticsHandler;
namespace ClientConnector {
class IChatConnector;
}
namespace Detail {
class LocalDevice;
}
}  // namespace flguibackend
namespace flmodellocator {
class IBackendRoot;
}
namespace flcreativesystem {
class ICreativeBackend;
}
namespace flaccount {
class IAccount;
}
namespace flnetwork {
class INetworkControl;
}
namespace flwindowblacklist {
class IWindowBlacklist;
}
namespace flauditlog {
class IAuditLogController;
class IAuditLogActivation;
class IAuditLogAuthentication;
}  // namespace flauditlog
namespace flbasesession {
class IAbstractConnectionFactory;
}
namespace flsessionoutgoing {
class TemporaryAuthentcationPasswordManager;
}
namespace flgui {
class SettingsObserver;
class SystemStateOSX;
}  // namespace flgui
namespace flclientstatistics {
class UUIDWrapper;
}

namespace flapplication {

class AbstractSessionFactory;
class AppSessionManager;
class ConfigurationHubData;
class IApplicationStartStatisticComponent;
class LoginFactory;
class MeetingLoginStateHandler;

// The core's application object: one per process. Its non-virtual steps bring the core up and take it down
// in a fixed order; the virtual hooks let the edition's classes decide what exists. A hook the edition does
// not need returns an empty value, and every later step accepts it. Objects made at start are kept as
// members or in process-wide holders and released explicitly by ShutDown. Main thread only.
class FLApplication {
public:
    using StatisticsComponents = flclientstatistics::StatisticsSettingsListener::ConverterTable;
    using ReservedList = std::vector<std::shared_ptr<void>>;

    // The IPC process type of the user-interface process.
    static constexpr uint32_t UserInterfaceProcessType = 2;
    // The statistics process type of the user-interface process ('G').
    static constexpr char StatisticsProcessType = 'G';

    FLApplication(const FLApplication&) = delete;
    FLApplication& operator=(const FLApplication&) = delete;
    virtual ~FLApplication();

    // Platform, settings, IPC object, globals and feature configuration; false as soon as a step fails
    // (nothing is undone: ShutDown releases what exists).
    bool Initialize();
    // The process-wide services: message boxes, audit log, session history, connection factory, meeting
    // scheduler, backend root, session factories, session manager, VoIP central.
    void InitializeGlobals(std::weak_ptr<flinstantsupport::IInstantSupportObserver> observer,
                           std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector);
    // The network core (unless connected to a service), the server connection and the message layer.
    bool Start();
    // Starts the in-process network core and joins the IPC object to it.
    bool StartNetwork();
    // Client statistics, client information and the settings report.
    void InitializeStatistics(bool connectedToService);
    // The wake-up commands that tell the service about this client.
    void SendClientInformation();
    // Releases everything in a fixed order; tolerates members that were never made.
    void ShutDown();
    void CreateGlobalPhoneTable();

    // Whether the process was connected to a background service (then Start runs no network core).
    void SetConnectedToService(bool connected) { m_connectedToService = connected; }
    bool IsConnectedToService() const { return m_connectedToService; }

    std::shared_ptr<flbasesession::IAbstractConnectionFactory> GetConnectionFactory() const;
    std::shared_ptr<flcreativesystem::ICreativeBackend> GetCreativeBackend() const;
    std::shared_ptr<AppSessionManager> GetSessionManager() const;
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> GetWindowBlacklist() const;
    std::weak_ptr<flshared::ITrayNotificationHandler> GetTrayNotificationHandler() const;
    virtual std::shared_ptr<flshared::BlockableDispatcher> GetDispatcher() const;

protected:
    explicit FLApplication(const flversion::BuildVersion& buildVersion);

    virtual void InitializePlatform() = 0;
    virtual void InitializeMainThreadCall() = 0;
    virtual bool CanInitialize() = 0;
    virtual std::shared_ptr<flgui::SettingsObserver> InitializeSettingsObserver() = 0;
    virtual std::weak_ptr<flshared::ITrayNotificationHandler> InitializeNotificationHandler() = 0;
    // Creates the user-interface IPC object into the process-wide holder, then reserved member F; empty
    // when the creation failed.
    virtual std::shared_ptr<flinterprocessbase::IInterProcessBase> CreateInterProcessGUI();
    virtual std::shared_ptr<void> GetNetworkConfigurationInput();
    virtual bool ConnectToService() = 0;
    virtual bool IsAgent() = 0;
    virtual void SendDisplayInformation() = 0;
    virtual void StartServerHandler() = 0;
    virtual void ShutdownInterProcess() = 0;
    virtual void ShutdownHookA() {}
    virtual void ShutdownHookB() {}
    virtual void ReleaseStatistics() {}
    virtual void ShutdownHookC() {}
    virtual void ShutdownHookD() {}
    virtual void ShutdownHookE() {}
    virtual void ShutdownHookF() {}
    virtual void ShutdownHookG() {}
    virtual bool ShouldProcessReservedList() { return false; }
    virtual void ProcessReservedList(const ReservedList& /*list*/) {}
    virtual void ShutdownHookI() {}
    virtual void ShutdownHookJ() {}
    virtual void ShutdownHookK() {}
    virtual void ShutDownAccountPictures() {}
    virtual void CreateServerHandler() {}
    virtual void StartServerConnection() {}
    virtual void StopServerConnection() {}
    virtual void ReleaseServerHandler() {}
    virtual void InitializeMessageLayer() = 0;
    virtual void ShutDownMessageLayer() = 0;
    virtual void InitializeStartStatistics() = 0;
    virtual void OnShutDownFinished() = 0;
    virtual void ReleaseSessionHistory() = 0;
    virtual void OnShutDownStarting() = 0;
    virtual void AddStatisticsComponents(StatisticsComponents& /*components*/) {}
    virtual std::shared_ptr<void> CreateReservedD() = 0;
    virtual std::shared_ptr<void> CreateReservedE() = 0;
    virtual std::shared_ptr<flmodellocator::IBackendRoot> InitializeBackendRoot(
        std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
        std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
        std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
        std::shared_ptr<void> partnerlistPersistenceFactory) = 0;
    virtual std::shared_ptr<flcreativesystem::ICreativeBackend> CreateCreativeBackend(
        std::shared_ptr<flgui::SystemStateOSX> systemState, std::shared_ptr<flaccount::IAccount> account,
        std::shared_ptr<void> furtherBackendObject) = 0;
    // Shuts the backend root down and drops it.
    virtual void ShutDownBackendRoot();
    virtual std::shared_ptr<void> CreateReservedA() = 0;
    virtual std::shared_ptr<void> CreateReservedB() = 0;
    // Creates the meeting session factories and registers them with the abstract session factory.
    virtual void CreateSessionFactories(std::shared_ptr<MeetingLoginStateHandler> loginStateHandler);
    virtual std::shared_ptr<void> CreateSpareObjectA() { return {}; }
    virtual std::shared_ptr<void> CreateVoIPInfraAdapter() = 0;
    virtual std::shared_ptr<flclientbase::IDispatcher> GetFrontendDispatcher() = 0;
    virtual std::shared_ptr<void> GetStartupExtension() = 0;
    virtual std::shared_ptr<void> CreateReservedF() { return {}; }
    virtual std::shared_ptr<flwindowblacklist::IWindowBlacklist> CreateWindowBlacklist() { return {}; }
    virtual std::shared_ptr<void> CreateSpareObjectB() { return {}; }
    virtual std::shared_ptr<void> CreateSpareObjectC() { return {}; }
    virtual std::shared_ptr<void> CreateSpareObjectD() { return {}; }
    virtual std::shared_ptr<void> CreateSystemPermissionsAccess() { return {}; }
    // The session invitation receiver and sender.
    virtual std::pair<std::shared_ptr<void>, std::shared_ptr<void>> CreateSessionInvitations(
        std::shared_ptr<flsettings::ISettings> /*settings*/,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> /*interProcess*/) {
        return {};
    }
    virtual void InitializeAuditLog() = 0;
    virtual void SetAuditLogAccount(std::shared_ptr<flmodellocator::IBackendRoot> backendRoot) = 0;
    virtual std::shared_ptr<void> CreateUIHandlers() = 0;
    virtual std::shared_ptr<void> CreatePasswordProviderFactory() = 0;
    virtual std::shared_ptr<void> CreateReservedC() = 0;
    virtual std::shared_ptr<void> CreateUserConfirmation() = 0;
    virtual std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager>
    CreateTemporaryPasswordManager() = 0;
    virtual std::shared_ptr<void> CreatePartnerlistPersistenceFactory() { return {}; }
    virtual std::shared_ptr<flshared::ISessionHistoryManager> CreateSessionHistory(
        std::shared_ptr<void> reservedA, std::shared_ptr<void> reservedB) = 0;
    virtual std::shared_ptr<flinstantsupport::IInstantSupportObserver> CreateInstantSupportObserver(
        std::shared_ptr<flshared::CEventHub> /*eventHub*/) {
        return {};
    }
    virtual void SetInstantSupportIpc(
        std::shared_ptr<flinterprocessbase::IInterProcessBase> /*interProcess*/) {}
    virtual std::shared_ptr<flguibackend::ClientConnector::IChatConnector> CreateChatConnector() {
        return {};
    }
    virtual bool ShouldShutDownSessionsFully() { return true; }
    virtual void OnNetworkCreated() {}
    virtual std::wstring GetCustomConfigurationId() { return {}; }
    virtual std::wstring GetSecondaryConfigurationId() { return {}; }
    virtual std::shared_ptr<IApplicationStartStatisticComponent> CreateApplicationStartStatistics() = 0;

    // The process-wide settings (empty while none are installed).
    static std::shared_ptr<flsettings::ISettings> Settings();

    flversion::BuildVersion m_buildVersion;
    bool m_connectedToService = false;
    std::shared_ptr<flgui::SettingsObserver> m_settingsObserver;
    std::shared_ptr<void> m_reservedA;
    std::shared_ptr<flmodellocator::IBackendRoot> m_backendRoot;
    std::shared_ptr<flcreativesystem::ICreativeBackend> m_creativeBackend;
    std::shared_ptr<flnetwork::INetworkControl> m_networkControl;
    std::shared_ptr<void> m_reservedF;
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> m_windowBlacklist;
    std::shared_ptr<flauditlog::IAuditLogController> m_auditLogController;
    std::shared_ptr<flauditlog::IAuditLogActivation> m_auditLogActivation;
    std::shared_ptr<flauditlog::IAuditLogAuthentication> m_auditLogAuthentication;
    std::shared_ptr<void> m_networkProduct;
    std::shared_ptr<void> m_reservedE;
    std::shared_ptr<void> m_reservedD;
    std::shared_ptr<flshared::BlockableDispatcher> m_frontendDispatcher;
    std::shared_ptr<flbasesession::IAbstractConnectionFactory> m_connectionFactory;
    std::shared_ptr<void> m_reservedB;
    std::shared_ptr<flshared::ISessionHistoryManager> m_sessionHistory;
    std::unique_ptr<ConfigurationHubData> m_configurationHubData;
    std::shared_ptr<AppSessionManager> m_sessionManager;
    std::shared_ptr<AbstractSessionFactory> m_abstractSessionFactory;
    std::shared_ptr<void> m_serviceMemberG;
    std::unique_ptr<flhelper::Statistics::Guard> m_statisticsComponents;
    std::weak_ptr<flshared::ITrayNotificationHandler> m_trayNotificationHandler;
    std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager> m_temporaryPasswordManager;
    std::shared_ptr<void> m_reservedC;
    std::shared_ptr<void> m_sessionInvitationReceiver;
    std::shared_ptr<void> m_sessionInvitationSender;
    std::shared_ptr<void> m_serviceMemberH;
    // Owned here; shared because the adapter registers itself with the hub.
    std::shared_ptr<flclientbase::ClientFeatureConfigurationHandler::ClientFeatureConfigurationAdapter>
        m_featureConfigurationAdapter;
    std::shared_ptr<flguibackend::Detail::LocalDevice> m_localDevice;
    std::shared_ptr<flclientstatistics::StatisticsSettingsListener> m_statisticsSettingsListener;
    std::shared_ptr<flguibackend::GlobalPhoneTable> m_phoneTable;
    std::weak_ptr<flguibackend::IBehavioralStatisticsHandler> m_behavioralStatisticsHandler;

    // The IPC object this process created (also in the process-wide holder).
    std::shared_ptr<flinterprocessbase::IInterProcessBase> m_interProcess;

private:
    void InitializeSettings();
    void InitializeConfigurationHubData();
    void InitializeLocalDevice();
    void InitializeFeatureConfiguration();
    std::shared_ptr<LoginFactory> CreateLoginFactory();
    void SendApplicationStartStatistics();
    void InitializeStatisticsComponents(
        const std::shared_ptr<flclientstatistics::UUIDWrapper>& runIdentifier);
};

}  // namespace flapplication
