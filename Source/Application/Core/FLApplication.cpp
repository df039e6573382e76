#include "Application/Core/FLApplication.h"

#include <boost/system/system_error.hpp>
#include <tuple>
#include <type_traits>
#include <variant>

#include "Application/ApplicationUserSettings.h"
#include "Application/Core/NameCacheGUI.h"
#include "Application/Core/SystemStateOSX.h"
#include "Application/Customization/ConfigurationHubData.h"
#include "Application/EditionNetwork/FLNetwork.h"
#include "Application/History/CConnectionHistoryManager.h"
#include "Application/History/ISessionHistoryManager.h"
#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/MessageLayer/CMessageLayer.h"
#include "Application/SettingsObserver/SettingsObserver.h"
#include "Application/Shared/ITrayNotificationHandler.h"
#include "Application/Statistics/ApplicationStartStatistics.h"
#include "Application/Statistics/IApplicationStartStatisticComponent.h"
#include "Application/Translation/TranslateString.h"
#include "Core/Backend/Account/IAccount.h"
#include "Core/Backend/CreativeSystem/ICreativeBackend.h"
#include "Core/Backend/GuiBackend/GlobalPhoneTable.h"
#include "Core/Backend/GuiBackend/LocalDevice.h"
#include "Core/Backend/ModelLocator/BackendRootHolder.h"
#include "Core/Backend/ModelLocator/IBackendRoot.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/RecurringTimerFactory.h"
#include "Core/Helper/EventHub/CEventHub.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/BlockableDispatcher.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Helper/Statistics/ProcessStartTime.h"
#include "Core/Helper/Statistics/ProtobufUtils.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Helper/SystemHelpers/SystemNames.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/GUI/InterProcessGUI.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"
#include "Core/InterProcess/Shared/GuiLanguage.h"
#include "Core/InterProcess/Shared/InterProcessShared.h"
#include "Core/Management/AuditLog/Activation/IAuditLogAuthentication.h"
#include "Core/Management/AuditLog/IAuditLogActivation.h"
#include "Core/Management/AuditLog/IAuditLogController.h"
#include "Core/Management/ClientBase/IFLBaseClock.h"
#include "Core/Management/ClientBase/UserLocale.h"
#include "Core/Network/Control/INetworkControl.h"
#include "Core/Network/Control/INetworkFactory.h"
#include "Core/Network/Control/IProductFactory.h"
#include "Core/Network/Control/NetworkGlobals.h"
#include "Core/SecureNetwork/Factory/MakeSecureNetwork.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/Session/Features/WindowBlacklist/IWindowBlacklist.h"
#include "Core/Session/MeetingSession/AbstractConnectionFactoryLegacy.h"
#include "Core/Session/MeetingSession/AbstractSessionFactory.h"
#include "Core/Session/MeetingSession/AppSessionManager.h"
#include "Core/Session/MeetingSession/CMeetingScheduler.h"
#include "Core/Session/MeetingSession/LoginFactory.h"
#include "Core/Session/MeetingSession/MeetingIncomingSessionFactory.h"
#include "Core/Session/MeetingSession/MeetingLoginStateHandler.h"
#include "Core/Session/MeetingSession/MeetingOutgoingSessionFactory.h"
#include "Core/Session/MeetingSession/MeetingSessionFeatureFactoryClient.h"
#include "Core/Session/MeetingSession/MeetingSessionFeatureFactoryServer.h"
#include "Core/Session/MeetingSession/SendInfoConnectors.h"
#include "Core/Settings/AccessControl/AccessControlTexts.h"
#include "Core/Settings/AccessControl/AccessControlsData.h"
#include "Core/Settings/AccessControl/ReadAccessControls.h"
#include "Core/Settings/Configuration/ClientFeatureConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationController.h"
#include "Core/Settings/Configuration/IConfigurationHub.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Core/Settings/Shared/IInstantSupportObserver.h"
#include "Core/Settings/UserSettings/GlobalUserSettings.h"
#include "Core/StatisticsEvents/ClientStatistics/ClientStatistics.h"
#include "Core/StatisticsEvents/CoreData/UUIDWrapper.h"
#include "Core/StatisticsEvents/Usage/IBehavioralStatisticsHandler.h"
#include "MultiMedia/VoIPCentral/VoIPCentral.h"

namespace flapplication {

namespace {

// The values handed to the connection factory and the session manager by "ActivateReintegratedMode".
constexpr uint16_t ReintegratedConnectionValue = 64;
constexpr uint16_t ClassicConnectionValue = 1977;

// Session end codes after which no master message is shown.
constexpr int32_t SessionEndedNormally = 0;
constexpr int32_t SessionEndedWithoutMessage = 10802;

// The master messages shown after any other session end code.
constexpr int32_t SessionEndMessageFirst = 6;
constexpr int32_t SessionEndMessageSecond = 14;

// A list or byte-array setting counts as non-empty when it holds at least one element.
bool NotEmpty(const flsettings::ISettings& settings, const wchar_t* name) {
    return std::visit(
        [](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, flstd::ByteArrayTuple>) {
                return value.first > 0;
            } else if constexpr (requires { value.empty(); }) {
                return !value.empty();
            } else {
                return false;
            }
        },
        static_cast<const flsettings::SettingValueVariant&>(settings.GetValue(name)));
}

// The wake-up commands that tell the network side about the user's settings, language and rights.
void SendSettingsInformation(flshared::InterProcessShared& interProcess,
                             const flsettings::ISettings& settings) {
    const auto flag = [](bool value) { return static_cast<uint8_t>(value ? 1 : 0); };

    interProcess.SendWakeupCommandUInt64(5, flversion::GetCurrentEditionId());
    interProcess.SendWakeupCommandWideString(7, flshared::TranslateString("IDS_LNG"));
    interProcess.SendWakeupCommandWideString(8, GetUserLanguageCode());
    interProcess.SendWakeupCommandWideString(9, GetLocaleCountryCode());
    interProcess.SendWakeupCommandUInt64(10, GetUserDefaultLcid());
    interProcess.SendWakeupCommandInt(19, flag(settings.GetBool(L"Always_Online")));
    interProcess.SendWakeupCommandUInt64(
        22, static_cast<uint64_t>(settings.GetInt(L"Security_PasswordStrength")));
    interProcess.SendWakeupCommandInt(25, flag(NotEmpty(settings, L"Blacklist")));
    interProcess.SendWakeupCommandInt(26, flag(NotEmpty(settings, L"Whitelist")));
    interProcess.SendWakeupCommandInt(
        85, flag(NotEmpty(settings, L"WhitelistBuddy") || NotEmpty(settings, L"BlacklistBuddy")));
    interProcess.SendWakeupCommandInt(23, flag(settings.GetBool(L"Security_Adminrights")));
    interProcess.SendWakeupCommandInt(11, flag(IsProcessOwnerAdmin()));
    interProcess.SendWakeupCommandInt(30, flag(!settings.GetString(L"Username").empty()));
    interProcess.SendWakeupCommandInt(114, flag(settings.GetBool(L"AccessControl\\AC_Pres_Autostart")));
    interProcess.SendWakeupCommandInt(73, flag(settings.GetBool(L"MultiUserSupportActivated")));
    interProcess.SendWakeupCommandInt(79, 1);
    // Only whether a hash exists leaves the process, never the hash.
    interProcess.SendWakeupCommandInt(87, flag(NotEmpty(settings, L"OptionsPasswordHash")));
    interProcess.SendWakeupCommandUInt64(96, static_cast<uint64_t>(settings.GetInt(L"PreferredMode")));
    interProcess.SendWakeupCommandInt(97, 0);
    interProcess.SendWakeupCommandInt(89, flag(!settings.GetBool(L"ChatToThisMachine")));
    interProcess.SendWakeupCommandInt(119, static_cast<uint8_t>(settings.GetInt(L"ClientTabs")));
    interProcess.SendWakeupCommandString(130,
                                         AccessControlsData::ToBCommand(ReadAccessControls(settings, 0)));
    interProcess.SendWakeupCommandString(129,
                                         AccessControlsData::ToBCommand(ReadAccessControls(settings, 1)));
}

}  // namespace

FLApplication::FLApplication(const flversion::BuildVersion& buildVersion)
    : m_buildVersion(buildVersion),
      m_sessionManager(AppSessionManager::Create()),
      m_abstractSessionFactory(AbstractSessionFactory::Create(m_sessionManager)) {}

FLApplication::~FLApplication() = default;

std::shared_ptr<flsettings::ISettings> FLApplication::Settings() { return flshared::SettingsHolder::Get(); }

bool FLApplication::Initialize() {
    InitializePlatform();
    SetProcessStartTime();
    InitializeMainThreadCall();
    InitializeSettings();
    if (!CanInitialize()) return false;
    if (!CreateInterProcessGUI()) return false;
    InitializeConfigurationHubData();
    const auto observer = CreateInstantSupportObserver(flshared::CEventHub::GetInstance());
    SetInstantSupportIpc(m_interProcess);
    const auto chatConnector = CreateChatConnector();
    InitializeLocalDevice();
    InitializeGlobals(observer, chatConnector);
    InitializeFeatureConfiguration();
    return true;
}

void FLApplication::InitializeSettings() {
    auto settings =
        std::make_shared<ApplicationUserSettings>(flversion::GetVersionWithEditionCode(m_buildVersion));
    settings->Load(true);
    flshared::SettingsHolder::Set(settings);
    flshared::SetUserSettings(settings);
    m_settingsObserver = InitializeSettingsObserver();
}

std::shared_ptr<flinterprocessbase::IInterProcessBase> FLApplication::CreateInterProcessGUI() {
    try {
        m_interProcess = flgui::InterProcessGUI::Create(UserInterfaceProcessType, m_buildVersion);
        m_reservedF = CreateReservedF();
    } catch (const boost::system::system_error& error) {
        LogException(L"Caught exception while creating InterProcessGUI.", error);
        return {};
    }
    return m_interProcess;
}

std::shared_ptr<void> FLApplication::GetNetworkConfigurationInput() { return {}; }

void FLApplication::InitializeConfigurationHubData() {
    m_configurationHubData = std::make_unique<ConfigurationHubData>(
        Settings(), m_interProcess ? m_interProcess->GetConfigurationHub() : nullptr);
    m_configurationHubData->RegisterForChanges();
    m_configurationHubData->SetInitialData();
}

void FLApplication::InitializeLocalDevice() {
    m_localDevice = flguibackend::Detail::LocalDevice::Create(Settings(), m_interProcess);
}

void FLApplication::InitializeFeatureConfiguration() {
    m_featureConfigurationAdapter =
        flclientbase::ClientFeatureConfigurationHandler::ClientFeatureConfigurationAdapter::Create(
            Settings(), flasyncwrapper::CreateIOServiceRef(),
            m_interProcess ? m_interProcess->GetConfigurationHub() : nullptr);
}

void FLApplication::InitializeGlobals(
    std::weak_ptr<flinstantsupport::IInstantSupportObserver> observer,
    std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector) {
    const auto settings = Settings();

    flgui::MessageBoxHandlerHolder::Set(std::make_shared<flgui::CFLMessageBoxHandlerGUI>());
    InitializeAuditLog();
    flshared::InitializeAccessControlTexts();

    m_temporaryPasswordManager = CreateTemporaryPasswordManager();
    m_reservedA = CreateReservedA();
    m_reservedB = CreateReservedB();
    m_sessionHistory = CreateSessionHistory(m_reservedA, m_reservedB);

    const bool reintegrated = settings && settings->GetBool(L"ActivateReintegratedMode");
    const uint16_t connectionValue = reintegrated ? ReintegratedConnectionValue : ClassicConnectionValue;
    m_connectionFactory = AbstractConnectionFactoryLegacy::Create(
        settings, observer, m_sessionHistory, m_interProcess, connectionValue, reintegrated ? 2 : 1,
        reintegrated ? std::make_pair(1u, 2u) : std::make_pair(0u, 2u));

    flmeetingsession::CMeetingScheduler::Create(
        m_interProcess, [](const std::wstring& title, const std::wstring& message) {
            if (const auto handler = flgui::MessageBoxHandlerHolder::Get()) {
                handler->ShowMessageBox(message, title, 0, 0, flshared::TranslateString("IDS_OK"));
            }
        });

    if (const auto dispatcher = GetFrontendDispatcher()) {
        m_frontendDispatcher = std::make_shared<flshared::BlockableDispatcher>(dispatcher);
    }
    m_windowBlacklist = CreateWindowBlacklist();
    std::tie(m_sessionInvitationReceiver, m_sessionInvitationSender) =
        CreateSessionInvitations(settings, m_interProcess);

    const auto partnerlistPersistenceFactory = CreatePartnerlistPersistenceFactory();
    m_backendRoot = InitializeBackendRoot(m_frontendDispatcher, chatConnector, m_sessionInvitationReceiver,
                                          m_sessionInvitationSender, partnerlistPersistenceFactory);

    const auto account = m_backendRoot ? m_backendRoot->GetAccount() : nullptr;
    m_creativeBackend =
        CreateCreativeBackend(std::make_shared<flgui::SystemStateOSX>(), account,
                              m_backendRoot ? m_backendRoot->GetOptionalBackendObject() : nullptr);
    if (m_backendRoot) m_behavioralStatisticsHandler = m_backendRoot->GetBehavioralStatisticsHandler();

    SetAuditLogAccount(m_backendRoot);
    if (m_connectionFactory) m_connectionFactory->SetBackendRoot(m_backendRoot);

    m_reservedC = CreateReservedC();

    if (const auto history = std::dynamic_pointer_cast<flgui::CConnectionHistoryManager>(m_sessionHistory)) {
        history->AttachBackendRoot(m_backendRoot);
    }
    if (const auto scheduler = flmeetingsession::CMeetingScheduler::GetInstance())
        scheduler->SetAccount(account);

    const auto loginStateHandler = MeetingLoginStateHandler::Create();
    if (m_connectionFactory) m_connectionFactory->SetMeetingLoginStateHandler(loginStateHandler);

    m_reservedD = CreateReservedD();
    m_reservedE = CreateReservedE();
    m_trayNotificationHandler = InitializeNotificationHandler();

    CreateGlobalPhoneTable();
    CreateSessionFactories(loginStateHandler);

    if (settings) {
        const auto loginFactory = CreateLoginFactory();
        const auto uiHandlers = CreateUIHandlers();
        if (m_sessionManager) {
            m_sessionManager->Initialize(settings, m_connectionFactory, m_abstractSessionFactory,
                                         m_sessionHistory, loginFactory, uiHandlers, m_reservedD,
                                         loginStateHandler, m_interProcess, m_creativeBackend,
                                         connectionValue);
        }
    } else {
        FL_LOG(LogLevelError, L"FLApplication::InitializeGlobals settings is nullptr");
    }

    if (const auto handler = flgui::MessageBoxHandlerHolder::Get()) {
        handler->Init(m_backendRoot, m_creativeBackend, m_behavioralStatisticsHandler);
    }

    if (m_creativeBackend) {
        m_creativeBackend->SetMessageLayerOperations(
            [](flcreativesystem::ICreativeBackend::MessageSlot slot, int32_t messageId, bool fetch) {
                return flgui::CMessageLayer::RegisterForMessage(std::move(slot), messageId, fetch);
            },
            [](int32_t messageId, bool force) {
                flgui::CMessageLayer::AcquireMessageFromMaster(messageId, force);
            },
            [](int32_t messageId) { return flgui::CMessageLayer::GetMessageText(messageId); });
    }

    if (m_sessionManager) m_sessionManager->SetAccount(account);
    flgui::NameCacheGUI::CreateGlobal(m_backendRoot);
    CreateServerHandler();

    flmultimedia::CreateVoIPCentral();
    flmultimedia::SetVoIPInfraAdapter(CreateVoIPInfraAdapter());
}

std::shared_ptr<LoginFactory> FLApplication::CreateLoginFactory() {
    const auto passwordProviderFactory = CreatePasswordProviderFactory();
    const auto userConfirmation = CreateUserConfirmation();
    return LoginFactory::Create(m_backendRoot, passwordProviderFactory, m_reservedD, userConfirmation,
                                m_sessionHistory, m_temporaryPasswordManager, m_reservedC, m_creativeBackend,
                                GetSecondaryConfigurationId());
}

void FLApplication::CreateGlobalPhoneTable() {
    m_phoneTable = flguibackend::GlobalPhoneTable::Create(m_interProcess);
}

void FLApplication::CreateSessionFactories(std::shared_ptr<MeetingLoginStateHandler> loginStateHandler) {
    const auto settings = Settings();
    const auto sendInfoConnectors = SendInfoConnectors::Create();

    const auto serverFeatures = MeetingSessionFeatureFactoryServer::Create(
        settings, m_backendRoot,
        flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>>(m_interProcess), m_sessionManager,
        m_windowBlacklist);
    const auto clientFeatures = MeetingSessionFeatureFactoryClient::Create(
        settings, m_backendRoot, m_interProcess, m_sessionManager, sendInfoConnectors);
    serverFeatures->Initialize();
    clientFeatures->Initialize();

    // A session that ended for any other reason shows the master's messages about it.
    const auto onSessionEnd = [](int32_t code) {
        if (code == SessionEndedNormally || code == SessionEndedWithoutMessage) return;
        flgui::CMessageLayer::AcquireMessageFromMaster(SessionEndMessageFirst, false);
        flgui::CMessageLayer::AcquireMessageFromMaster(SessionEndMessageSecond, false);
    };
    const auto incoming = flmeetingsession::MeetingIncomingSessionFactory::Create(
        sendInfoConnectors, settings, loginStateHandler, m_backendRoot, onSessionEnd, serverFeatures,
        m_phoneTable);
    const auto outgoing = flmeetingsession::MeetingOutgoingSessionFactory::Create(
        sendInfoConnectors, settings, loginStateHandler, m_backendRoot, onSessionEnd, clientFeatures,
        m_phoneTable);

    if (m_abstractSessionFactory) {
        m_abstractSessionFactory->RegisterIncomingSessionFactory(incoming);
        m_abstractSessionFactory->RegisterOutgoingSessionFactory(outgoing);
    }
}

bool FLApplication::Start() {
    if (!m_connectedToService && !StartNetwork()) return false;
    StartServerConnection();
    StartServerHandler();
    InitializeMessageLayer();
    return true;
}

bool FLApplication::StartNetwork() {
    std::shared_ptr<flnetwork::IProductFactory> productFactory;
    if (auto networkFactory = flnetwork::CreateNetworkFactory()) {
        productFactory = networkFactory->GetProductFactory();
    }
    if (productFactory) m_networkProduct = productFactory->GetNetwork();

    const auto configuration = std::make_shared<flconfig::FLNetwork>(GetNetworkConfigurationInput(), false);

    const std::wstring configurationId = GetCustomConfigurationId();
    m_networkControl =
        flnetwork::InitializeGlobalPointers(flnetwork::NetworkModeInProcess, configuration, productFactory,
                                            {}, m_networkProduct, m_buildVersion, configurationId);
    OnNetworkCreated();

    if (!m_networkControl || !m_networkControl->StartupCorvane(flshared::GetGuiLanguage(),
                                                               GetStartupExtension(), configurationId)) {
        FL_LOG(LogLevelCritical, L"FLApplication::StartNetwork: StartupCorvane failed");
        return false;
    }
    if (const auto interProcess = flshared::InterProcessShared::FromHolder()) {
        interProcess->StartIntraCommunication(m_networkControl->GetIntraProcessEndpoint());
    } else {
        FL_LOG(
            LogLevelError,
            L"FLApplication::StartNetwork: no user-interface IPC object, in-process connection not started");
    }
    return true;
}

void FLApplication::InitializeStatistics(bool connectedToService) {
    flhelper::Statistics::VerifyProtobufVersion();

    const auto hub = m_interProcess ? m_interProcess->GetConfigurationHub() : nullptr;
    const std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork =
        connectedToService ? flinterprocessbase::SecureNetwork::GetInstance()
                           : flnetwork::MakeSecureNetwork();
    const auto routerClock = m_interProcess ? m_interProcess->SubscribeToRouterClock() : nullptr;

    const auto runIdentifier = std::make_shared<flclientstatistics::UUIDWrapper>();

    // The configuration hub takes the place of the empty extra object: without it no statistics event
    // would ever be configured, so none would be sent.
    try {
        m_statisticsComponents =
            std::make_unique<flhelper::Statistics::Guard>(flclientstatistics::InitializeClientStatistics(
                StatisticsProcessType, m_buildVersion, Settings(), secureNetwork, routerClock, runIdentifier,
                hub, [] { return flshared::GetGuiLanguage(); }));
    } catch (const std::logic_error& error) {
        LogException(L"FLApplication::InitializeStatistics: client statistics not set up", error);
    }

    InitializeStartStatistics();
    SendClientInformation();
    SendApplicationStartStatistics();
    InitializeStatisticsComponents(runIdentifier);
}

void FLApplication::SendApplicationStartStatistics() {
    if (const auto component = CreateApplicationStartStatistics())
        ApplicationStartStatistics::Init(component);
}

void FLApplication::InitializeStatisticsComponents(
    const std::shared_ptr<flclientstatistics::UUIDWrapper>& runIdentifier) {
    StatisticsComponents components;
    AddStatisticsComponents(components);
    m_statisticsSettingsListener = flclientstatistics::StatisticsSettingsListener::Create(
        Settings(), runIdentifier, std::move(components));
}

void FLApplication::SendClientInformation() {
    // Without the user-interface IPC object nothing can reach the network side.
    const auto interProcess = flshared::InterProcessShared::FromHolder();
    if (interProcess) {
        interProcess->SendWakeupCommandUInt64(2, static_cast<uint64_t>(m_buildVersion.GetMajor()));
        interProcess->SendWakeupCommandUInt64(3, static_cast<uint64_t>(m_buildVersion.GetMinor()));
        interProcess->SendWakeupCommandUInt64(4, static_cast<uint64_t>(m_buildVersion.GetBuild()));
    }

    const auto settings = Settings();
    if (!settings) return;
    if (interProcess) SendSettingsInformation(*interProcess, *settings);

    SendDisplayInformation();
}

void FLApplication::ShutDownBackendRoot() {
    if (m_backendRoot) m_backendRoot->ShutDown();
    m_backendRoot.reset();
}

void FLApplication::ShutDown() {
    flconfiguration::ConfigurationController::Shutdown();
    m_serviceMemberH.reset();
    m_featureConfigurationAdapter.reset();

    if (const auto handler = flgui::MessageBoxHandlerHolder::Get()) handler->ClearMessageBoxes();

    OnShutDownStarting();
    ShutDownAccountPictures();
    ShutdownHookA();
    StopServerConnection();

    m_serviceMemberG.reset();
    m_reservedD.reset();
    m_abstractSessionFactory.reset();

    if (m_sessionManager) {
        m_sessionManager->ShutDown(ShouldShutDownSessionsFully());
        m_sessionManager.reset();
    }

    m_connectionFactory.reset();
    m_windowBlacklist.reset();
    m_behavioralStatisticsHandler.reset();
    ReleaseStatistics();
    m_statisticsSettingsListener.reset();

    ApplicationStartStatistics::Release();
    // The components are detached here and destroyed at the very end.
    std::unique_ptr<flhelper::Statistics::Guard> statisticsComponents = std::move(m_statisticsComponents);
    if (statisticsComponents) flhelper::StatisticsHandler::Unregister(*statisticsComponents);
    flclientstatistics::ShutdownStatistics();

    m_configurationHubData.reset();
    if (m_interProcess) m_interProcess->FlushQueuedCommands(false);

    flmeetingsession::CMeetingScheduler::ResetInstance();
    flmodellocator::ResetBackendRoot();
    m_frontendDispatcher.reset();
    m_temporaryPasswordManager.reset();
    m_localDevice.reset();

    ShutdownHookB();
    if (m_reservedE) {
        // The reserved object is opaque to this class: there is no list to read from it.
        m_reservedE.reset();
    }

    m_auditLogActivation.reset();
    m_auditLogAuthentication.reset();
    m_auditLogController.reset();
    flgui::MessageBoxHandlerHolder::Set(nullptr);
    flmultimedia::DestroyVoIPCentral();
    ReleaseServerHandler();

    m_creativeBackend.reset();
    ShutDownBackendRoot();
    ShutdownHookC();

    flasyncwrapper::RecurringTimerFactory::Destroy();

    ShutdownInterProcess();
    ShutdownHookD();
    flshared::MainThreadCall::DestroyInstance();
    ShutdownHookE();
    ShutDownMessageLayer();

    m_reservedF.reset();
    if (m_networkControl) {
        m_networkControl->ShutdownCorvane();
        m_networkControl.reset();
        flnetwork::ReleaseGlobalPointers();
    }

    // No handler of the shared I/O service runs past this point, so the objects below may go.
    flasyncwrapper::StopGlobalIOService();

    m_settingsObserver.reset();
    m_reservedF.reset();
    m_networkProduct.reset();
    m_trayNotificationHandler.reset();
    m_phoneTable.reset();
    m_interProcess.reset();
    flinterprocessbase::InterProcessHolder::Set(nullptr);
    ReleaseSessionHistory();

    flasyncwrapper::DestroyGlobalIOService();
    ShutdownHookF();
    ShutdownHookG();
    flshared::CEventHub::DestroyInstance();

    if (ShouldProcessReservedList()) ProcessReservedList({});
    ShutdownHookI();

    flshared::SetUserSettings(nullptr);
    flshared::SettingsHolder::Reset();
    ShutdownHookK();
    OnShutDownFinished();

    flhelper::Statistics::Shutdown();
    statisticsComponents.reset();
}

std::shared_ptr<flbasesession::IAbstractConnectionFactory> FLApplication::GetConnectionFactory() const {
    return m_connectionFactory;
}
std::shared_ptr<flcreativesystem::ICreativeBackend> FLApplication::GetCreativeBackend() const {
    return m_creativeBackend;
}
std::shared_ptr<AppSessionManager> FLApplication::GetSessionManager() const { return m_sessionManager; }
std::shared_ptr<flwindowblacklist::IWindowBlacklist> FLApplication::GetWindowBlacklist() const {
    return m_windowBlacklist;
}
std::weak_ptr<flshared::ITrayNotificationHandler> FLApplication::GetTrayNotificationHandler() const {
    return m_trayNotificationHandler;
}
std::shared_ptr<flshared::BlockableDispatcher> FLApplication::GetDispatcher() const {
    return m_frontendDispatcher;
}

}  // namespace flapplication
