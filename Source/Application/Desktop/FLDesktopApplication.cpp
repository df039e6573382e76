#include "Application/Desktop/FLDesktopApplication.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <stdexcept>
#include <utility>

#include "Application/AccountPictures/AccountPictureCacheConfiguration.h"
#include "Application/Desktop/LaunchTimestamp.h"
#include "Application/History/CConnectionHistoryManager.h"
#include "Application/History/SessionHistoryManagerInstance.h"
#include "Application/InterProcessShared/CServerGUI.h"
#include "Application/MessageLayer/CMessageLayer.h"
#include "Application/SettingsObserver/SettingsObserver.h"
#include "Application/Statistics/ApplicationStartStatisticsGeneral.h"
#include "Application/Statistics/GraphicsStatistics.h"
#include "Application/Statistics/GraphicsStatisticsOSX.h"
#include "Core/Authentication/Outgoing/LoginOutgoingUIHandlerFactory.h"
#include "Core/Authentication/Outgoing/LoginOutgoingUserConfirmationDesktop.h"
#include "Core/Authentication/Outgoing/PasswordProviderFactoryDesktop.h"
#include "Core/Authentication/TemporaryPasswords/TemporaryAuthentcationPasswordManager.h"
#include "Core/Backend/AccountPictureCache/AccountPictureCache.h"
#include "Core/Backend/CreativeSystem/CreateCreativeBackend.h"
#include "Core/Backend/CreativeSystem/ICreativeBackend.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Backend/ModelLocator/IBackendRoot.h"
#include "Core/Backend/ModelLocator/MorvaBackendRootFactory.h"
#include "Core/Backend/ModelLocator/WorkingProxyFactoryGUI.h"
#include "Core/DataTransceiver/SettingsCorrector/RunSettingsCorrector.h"
#include "Core/Helper/MainThread/MainThreadDispatcher.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/Management/AuditLog/Activation/AuditLogActivationViaAccount.h"
#include "Core/Management/AuditLog/Activation/AuditLogAuthenticationDeprecated.h"
#include "Core/Management/AuditLog/AuditLogController.h"
#include "Core/Management/AuditLog/Ipc/AuditLogIPCSource.h"
#include "Core/Management/AuditLog/ProviderCommunication/AuditLogProviderWriter.h"
#include "Core/Network/StartStatistics/FLStartStatistics.h"
#include "Core/Network/StartStatistics/FLVersionChanged.h"
#include "Core/Session/Features/WindowBlacklist/WindowBlacklist.h"
#include "Core/Session/MeetingSession/AppSessionManager.h"
#include "Core/Session/SessionManagement/ISessionManager.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"
#include "Core/StatisticsEvents/Usage/ITimeToReadyStatistics.h"
#include "Core/StatisticsEvents/Usage/TelemetryAccountObserver.h"
#include "Core/StatisticsEvents/Usage/TimeToReadyStatistics.h"
#include "Core/UIModels/Makers/IBehavioralStatisticsUIAdapter.h"
#include "Core/UIModels/Makers/IConsoleLauncherUIModel.h"
#include "MultiMedia/VoIP/VoIPInfraAdapterProvidedByGUI.h"
#include "Platform/Time/Clock.h"

namespace flapplication {

namespace {

// The IPC process type whose audit records this process takes.
constexpr uint32_t AuditLogProcessType = 4;
// What a host edition stores when no password strength was chosen yet.
constexpr int32_t HostDefaultPasswordStrength = 3;

int64_t MicrosecondsSinceEpoch() {
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return (flplatform::Clock::Get().UtcNow() - epoch).total_microseconds();
}

}  // namespace

FLDesktopApplication::FLDesktopApplication(const flversion::BuildVersion& buildVersion)
    : FLApplication(buildVersion),
      m_launchTime(LaunchTimestamp.load()),
      m_loginSignal(std::make_shared<flstd::DirectSignal<void()>>()) {}

FLDesktopApplication::~FLDesktopApplication() = default;

std::shared_ptr<flguibackend::ITimeToReadyStatistics> FLDesktopApplication::GetTimeToReadyStatistics() const {
    return m_timeToReadyStatistics;
}

std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache>
FLDesktopApplication::GetAccountPictureCache() const {
    return m_accountPictureCache;
}

std::shared_ptr<flgui::SettingsObserver> FLDesktopApplication::InitializeSettingsObserver() {
    const std::shared_ptr<flsettings::ISettings> settings = Settings();
    m_settingsObserver = flgui::SettingsObserver::Create(settings);
    if (settings) flgui::RunSettingsCorrector(*settings);
    return m_settingsObserver;
}

void FLDesktopApplication::StartServerHandler() {
    if (flversion::IsHostEdition()) {
        const std::shared_ptr<flsettings::ISettings> settings = Settings();
        if (settings &&
            settings->GetInt(flclientbase::PasswordSettingsNames::Security_PasswordStrength) == 0) {
            settings->SetValueByLogic(flclientbase::PasswordSettingsNames::Security_PasswordStrength,
                                      flsettings::SettingValue(HostDefaultPasswordStrength));
            return;
        }
    }
    if (const std::shared_ptr<flgui::CServerGUI> server = flgui::CServerGUI::GetInstance())
        server->EnsureSessionPassword(false);
}

void FLDesktopApplication::ReleaseStatistics() {
    flgui::GraphicsStatisticsOSX::Release();
    if (!IsConnectedToService()) {
        FLStartStatistics::Release();
        FLVersionChanged::Release();
    }
}

void FLDesktopApplication::ShutDownAccountPictures() { m_accountPictureCache.reset(); }

void FLDesktopApplication::CreateServerHandler() {
    flgui::CServerGUI::SetInstance(flgui::CServerGUI::Create(m_sessionManager, m_accountPictureCache));
}

void FLDesktopApplication::StartServerConnection() {
    if (const std::shared_ptr<flgui::CServerGUI> server = flgui::CServerGUI::GetInstance()) server->Start();
}

void FLDesktopApplication::StopServerConnection() {
    if (const std::shared_ptr<flgui::CServerGUI> server = flgui::CServerGUI::GetInstance()) server->Stop();
}

void FLDesktopApplication::ReleaseServerHandler() { flgui::CServerGUI::SetInstance(nullptr); }

void FLDesktopApplication::InitializeMessageLayer() {
    flgui::CMessageLayer::Init(m_trayNotificationHandler,
                               m_backendRoot ? m_backendRoot->GetAccount() : nullptr, m_creativeBackend);
}

void FLDesktopApplication::ShutDownMessageLayer() { flgui::CMessageLayer::Shutdown(); }

void FLDesktopApplication::InitializeStartStatistics() {
    flgui::GraphicsStatistics::Init();
    if (!IsConnectedToService()) {
        FLStartStatistics::Init();
        FLVersionChanged::Init();
    }
}

void FLDesktopApplication::ReleaseSessionHistory() { ReleaseSessionHistoryManager(); }

std::shared_ptr<void> FLDesktopApplication::CreateReservedD() { return {}; }

std::shared_ptr<void> FLDesktopApplication::CreateReservedE() { return {}; }

std::shared_ptr<flmodellocator::IBackendRoot> FLDesktopApplication::InitializeBackendRoot(
    std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
    std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
    std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
    std::shared_ptr<void> partnerlistPersistenceFactory) {
    m_backendRoot =
        CreateBackendRoot(std::move(dispatcher), std::move(chatConnector), std::move(invitationReceiver),
                          std::move(invitationSender), std::move(partnerlistPersistenceFactory));
    flmodellocator::SetBackendRoot(m_backendRoot);
    if (!m_backendRoot) return m_backendRoot;

    const std::shared_ptr<flsettings::ISettings> settings = m_backendRoot->GetSettings();
    const std::shared_ptr<flaccount::IAccount> account = m_backendRoot->GetAccount();
    auto configuration = AccountPictureCacheConfiguration::Create(settings);
    m_accountPictureCache = flguibackend::AccountPictureCache::Implementation::AccountPictureCache::Create(
        settings, account, configuration,
        flstd::WideToUtf8(flversion::GetVersionWithEditionCode(m_buildVersion)));

    if (m_launchTime != 0) {
        m_timeToReadyStatistics = flguibackend::TimeToReadyStatistics::Create(
            settings, static_cast<int64_t>(m_launchTime), [] { return MicrosecondsSinceEpoch(); });
    }
    if (account) {
        m_telemetryAccountObserver = flguibackend::TelemetryAccountObserver::Create(
            flstd::nn<std::shared_ptr<flaccount::IAccount>>(account),
            m_backendRoot->GetBehavioralStatisticsHandler());
    }
    return m_backendRoot;
}

std::shared_ptr<flmodellocator::IBackendRoot> FLDesktopApplication::CreateBackendRoot(
    std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
    std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
    std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
    std::shared_ptr<void> partnerlistPersistenceFactory) {
    const MorvaBackendRootFactory factory(
        m_connectionFactory, m_localDevice, std::move(dispatcher), std::move(chatConnector),
        std::move(invitationReceiver), std::move(invitationSender), std::move(partnerlistPersistenceFactory));
    return factory.Build(Settings());
}

std::shared_ptr<flcreativesystem::ICreativeBackend> FLDesktopApplication::CreateCreativeBackend(
    std::shared_ptr<flgui::SystemStateOSX> systemState, std::shared_ptr<flaccount::IAccount> account,
    std::shared_ptr<void> furtherBackendObject) {
    const std::shared_ptr<flsettings::ISettings> settings = Settings();
    if (!settings) return {};
    std::shared_ptr<void> workingProxy;
    {
        std::shared_ptr<flmodellocator::WorkingProxyFactoryGUI> factory =
            flmodellocator::WorkingProxyFactoryGUI::Create();
        if (factory) workingProxy = factory->GetWorkingProxy();
    }
    return flcreativesystem::CreateCreativeBackend(settings, std::move(systemState), std::move(workingProxy),
                                                   std::move(account), std::move(furtherBackendObject));
}

std::shared_ptr<void> FLDesktopApplication::CreateVoIPInfraAdapter() {
    return std::make_shared<flmultimedia::VoIPInfraAdapterProvidedByGUI>(m_sessionManager);
}

std::shared_ptr<flclientbase::IDispatcher> FLDesktopApplication::GetFrontendDispatcher() {
    return flshared::MainThreadDispatcher::GetInstance();
}

std::shared_ptr<void> FLDesktopApplication::CreateReservedF() { return {}; }

std::shared_ptr<flwindowblacklist::IWindowBlacklist> FLDesktopApplication::CreateWindowBlacklist() {
    return std::make_shared<flwindowblacklist::WindowBlacklist>(m_interProcess);
}

std::pair<std::shared_ptr<void>, std::shared_ptr<void>> FLDesktopApplication::CreateSessionInvitations(
    std::shared_ptr<flsettings::ISettings> /*settings*/,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> /*interProcess*/) {
    return {};
}

void FLDesktopApplication::InitializeAuditLog() {
    const std::shared_ptr<flclientbase::IDispatcher> dispatcher = GetFrontendDispatcher();
    const std::shared_ptr<flsettings::ISettings> settings = Settings();
    const std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc = m_interProcess;
    auto activation = AuditLogActivationViaAccount::Create(dispatcher, settings, ipc, {AuditLogProcessType});
    m_auditLogActivation = activation;
    auto authentication = AuditLogAuthenticationDeprecated::Create(dispatcher);
    m_auditLogAuthentication = authentication;
    auto source = flauditlog::AuditLogIPCSource::CreateForProcess(ipc, AuditLogProcessType);
    flauditlog::AuditLogController::Writers writers;
    if (authentication) {
        writers.push_back(flauditlog::internal::AuditLogProviderWriter::Create(
            authentication, flclientbase::GetGlobalSecureNetwork().as_nullable()));
    }
    m_auditLogController =
        flauditlog::AuditLogController::Create(settings, activation, source, std::move(writers));
}

void FLDesktopApplication::SetAuditLogAccount(std::shared_ptr<flmodellocator::IBackendRoot> backendRoot) {
    if (!backendRoot) return;
    const std::shared_ptr<flaccount::IAccount> account = backendRoot->GetAccount();
    if (auto activation = std::dynamic_pointer_cast<IAuditLogActivationViaAccount>(m_auditLogActivation))
        activation->RegisterAtAccount(account);
    if (auto authentication =
            std::dynamic_pointer_cast<IAuditLogAuthenticationViaAccount>(m_auditLogAuthentication))
        authentication->RegisterAtAccount(account);
}

std::shared_ptr<void> FLDesktopApplication::CreateUIHandlers() {
    const std::shared_ptr<flmodellocator::IBackendRoot> root = m_backendRoot;
    if (!root) throw std::logic_error("nn_checked nullable is null");
    std::shared_ptr<void> consoleLauncherHelper = root->GetConsoleLauncherHelper();
    std::shared_ptr<flaccount::IAccount> account = root->GetAccount();
    std::shared_ptr<void> firstService = root->GetFirstService();
    if (!firstService) throw std::logic_error("nn_checked nullable is null");
    const auto handler = root->GetBehavioralStatisticsHandler();
    auto adapter = fluimodels::CreateBehavioralStatisticsUIAdapter(handler);
    auto consoleLauncherModel = fluimodels::CreateConsoleLauncherUIModel(
        std::move(consoleLauncherHelper), std::move(account), std::move(firstService), std::move(adapter));
    return std::make_shared<flgui::LoginOutgoingUIHandlerFactory>(std::vector<std::shared_ptr<void>>{
        GetFrontendDispatcher(), m_trayNotificationHandler.lock(),
        fluimodels::CreateBehavioralStatisticsUIAdapter(handler), m_loginSignal, m_creativeBackend,
        std::move(consoleLauncherModel)});
}

std::shared_ptr<void> FLDesktopApplication::CreatePasswordProviderFactory() {
    return std::make_shared<flgui::PasswordProviderFactoryDesktop>();
}

std::shared_ptr<void> FLDesktopApplication::CreateReservedC() { return {}; }

std::shared_ptr<void> FLDesktopApplication::CreateUserConfirmation() {
    return std::make_shared<flgui::LoginOutgoingUserConfirmationDesktop>();
}

std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager>
FLDesktopApplication::CreateTemporaryPasswordManager() {
    return std::make_shared<flsessionoutgoing::TemporaryAuthentcationPasswordManager>();
}

std::shared_ptr<flshared::ISessionHistoryManager> FLDesktopApplication::CreateSessionHistory(
    std::shared_ptr<void> /*reservedA*/, std::shared_ptr<void> /*reservedB*/) {
    // This edition keeps no recent-partner lists in reserved members A and B (both stay empty).
    return GetOrCreateSessionHistoryManager(
        {}, {}, std::dynamic_pointer_cast<flsessionmanagement::ISessionManager>(m_sessionManager));
}

std::shared_ptr<IApplicationStartStatisticComponent>
FLDesktopApplication::CreateApplicationStartStatistics() {
    return std::make_shared<ApplicationStartStatisticsGeneral>(m_backendRoot ? m_backendRoot->GetSettings()
                                                                             : nullptr);
}

std::vector<std::wstring> FLDesktopApplication::GetCustomConfigurationPaths() { return {std::wstring()}; }

bool FLDesktopApplication::IsReservedFlag() { return false; }

}  // namespace flapplication
