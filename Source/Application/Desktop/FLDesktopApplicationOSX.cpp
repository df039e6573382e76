#include "Application/Desktop/FLDesktopApplicationOSX.h"

#include <any>
#include <string>
#include <utility>

#include "Application/Customization/CustomConfigurationModules.h"
#include "Application/Customization/CustomConfigurationWrapper.h"
#include "Application/Desktop/LaunchTimestamp.h"
#include "Application/PlatformServices/TrayNotificationHandler.h"
#include "Application/Shared/ITrayNotificationHandler.h"
#include "Core/Helper/Launchd/LaunchdFunctions.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/MainThreadCallLinux.h"
#include "Core/Helper/StartupInfo/StartupHelpers.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/InterProcess/ControlCommands/FLControlCommandIPCHandler.h"
#include "Core/InterProcess/ControlCommands/InstantSupportErrorCommandHandler.h"
#include "Core/InterProcess/Shared/InterProcessShared.h"
#include "Core/Management/ClientBase/Bridging/SharedPointerContainer.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/LaunchPrivilegedHelper.h"
#include "Core/Session/Features/MonitorInfo/CMonitorInfo.h"
#include "Core/Settings/CustomConfiguration/CustomConfiguration.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Shared/InstantSupportCodeObserver.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace flapplication {

namespace {

// What the IPC layer is told before the first and the second connection attempt.
constexpr int32_t FirstConnectParameter = 10;
constexpr int32_t SecondConnectParameter = 20;
// Wake-up commands: the number of monitors, and the core being up.
constexpr uint8_t DisplayInformationWakeup = 12;
constexpr uint8_t CoreStartedWakeup = 83;

constexpr char NotificationShow[] = "FLLegacyUserNotificationShow";
constexpr char NotificationClose[] = "FLLegacyUserNotificationClose";

// Sends the wake-up over the process-wide IPC object; nothing is sent while it is not the user-interface
// one.
void SendWakeup(uint8_t identifier, uint8_t value) {
    if (const auto interProcess = flshared::InterProcessShared::FromHolder())
        interProcess->SendWakeupCommandInt(identifier, value);
}

}  // namespace

FLDesktopApplicationOSX::FLDesktopApplicationOSX(const flversion::BuildVersion& buildVersion,
                                                 std::optional<std::string> customConfigurationId,
                                                 std::optional<std::string> secondaryConfigurationId)
    : FLDesktopApplication(buildVersion),
      m_customConfigurationId(std::move(customConfigurationId)),
      m_secondaryConfigurationId(std::move(secondaryConfigurationId)) {
    m_launchTime = LaunchTimestamp.load();
}

FLDesktopApplicationOSX::~FLDesktopApplicationOSX() = default;

std::weak_ptr<flinstantsupport::IInstantSupportObserver> FLDesktopApplicationOSX::GetInstantSupportObserver()
    const {
    return m_instantSupportObserver;
}

void FLDesktopApplicationOSX::AfterCoreStarted() {
    if (flversion::IsCustomizedEdition())
        flcustomizable::GetCustomConfiguration(GetCustomConfigurationPaths(),
                                               GetCustomConfigurationModules());
    SendWakeup(CoreStartedWakeup, 0);
}

void FLDesktopApplicationOSX::SetControlCommandIPCHandler(
    std::shared_ptr<FLControlCommandIPCHandler> handler) {
    m_controlCommandHandler = std::move(handler);
}

std::shared_ptr<FLControlCommandIPCHandler> FLDesktopApplicationOSX::GetControlCommandIPCHandler() const {
    return m_controlCommandHandler;
}

bool FLDesktopApplicationOSX::IsAgent() { return IsAgentProcess(); }

bool FLDesktopApplicationOSX::ConnectToService() {
    const flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> ipc(m_interProcess);
    const std::shared_ptr<flsettings::ISettings> settings = Settings();
    const flinterprocessbase::IpcSettings parameters =
        settings ? flinterprocessbase::IpcSettings::FromSettings(*settings, 0)
                 : flinterprocessbase::IpcSettings{};

    ipc->SetConnectParameter(FirstConnectParameter);
    if (ipc->Connect(0, true, true, parameters)) return true;

    FL_LOG(LogLevelError,
           L"FLDesktopApplicationOSX::ConnectToService: IPC connection failed. Starting Helper...");
    flmachelpers::HelperArguments arguments;
    arguments.updateLaunchPropertyLists = false;
    arguments.launchPropertyListValue = false;
    arguments.deleteOverrides = false;
    arguments.loadDaemon = true;
    arguments.host = flversion::IsHostEdition();
    LaunchHelper(arguments);

    ipc->SetConnectParameter(SecondConnectParameter);
    if (ipc->Connect(0, true, true, parameters)) return true;

    FL_LOG(LogLevelError,
           L"FLDesktopApplicationOSX::ConnectToService: IPC connection failed. Unloading GUI for UserId " +
               std::to_wstring(flhelper::GetProcessOwnerUid()));
    flhelper::UnloadGuiLaunchAgent();
    // Without the service this process cannot run: the start ends here instead of going on without a
    // network while the agent is being unloaded.
    return false;
}

void FLDesktopApplicationOSX::LaunchHelper(const flmachelpers::HelperArguments& arguments) {
    flmachelpers::LaunchPrivilegedHelper(arguments, false);
}

void FLDesktopApplicationOSX::InitializePlatform() {}

void FLDesktopApplicationOSX::InitializeMainThreadCall() {
    flshared::MainThreadCall::SetInstance(std::make_shared<flshared::MainThreadCallLinux>());
}

bool FLDesktopApplicationOSX::CanInitialize() { return true; }

std::weak_ptr<flshared::ITrayNotificationHandler> FLDesktopApplicationOSX::InitializeNotificationHandler() {
    // Both callbacks run on the core's threads; the centre delivers on the main loop, and each posted
    // notification holds its own copy of what it carries.
    m_trayHandler = CreateTrayNotificationHandler(
        [](const std::shared_ptr<flshared::TrayNotificationData>& data) {
            flplatform::NotificationCenter::Default().Post(
                NotificationShow,
                flclientbase::SharedPointerContainer::sharedPointerContainerWithSharedPointer(data));
        },
        [](int32_t notificationId) {
            flplatform::NotificationCenter::Default().Post(NotificationClose,
                                                           static_cast<uint32_t>(notificationId));
        });
    return m_trayHandler;
}

void FLDesktopApplicationOSX::SendDisplayInformation() {
    const std::shared_ptr<flshared::CMonitorInfo> monitors = flshared::CMonitorInfo::GetInstance();
    const size_t count = monitors ? monitors->GetMonitors().size() : 0;
    SendWakeup(DisplayInformationWakeup, static_cast<uint8_t>(count));
}

void FLDesktopApplicationOSX::ShutdownInterProcess() {
    if (m_interProcess) m_interProcess->ShutdownIPC(1, true);
}

void FLDesktopApplicationOSX::InitializeStartStatistics() {
    FLDesktopApplication::InitializeStartStatistics();
}

void FLDesktopApplicationOSX::OnShutDownFinished() {}

void FLDesktopApplicationOSX::OnShutDownStarting() {}

std::shared_ptr<void> FLDesktopApplicationOSX::CreateReservedA() { return {}; }

std::shared_ptr<void> FLDesktopApplicationOSX::CreateReservedB() { return {}; }

std::shared_ptr<void> FLDesktopApplicationOSX::GetStartupExtension() { return {}; }

std::shared_ptr<void> FLDesktopApplicationOSX::CreateSpareObjectB() { return {}; }

std::shared_ptr<void> FLDesktopApplicationOSX::CreateSpareObjectC() { return {}; }

std::shared_ptr<void> FLDesktopApplicationOSX::CreateSpareObjectD() { return {}; }

// This platform has no permissions framework: there is nothing to ask the system about.
std::shared_ptr<void> FLDesktopApplicationOSX::CreateSystemPermissionsAccess() { return {}; }

std::shared_ptr<void> FLDesktopApplicationOSX::CreatePartnerlistPersistenceFactory() { return {}; }

std::shared_ptr<flinstantsupport::IInstantSupportObserver>
FLDesktopApplicationOSX::CreateInstantSupportObserver(std::shared_ptr<flshared::CEventHub> eventHub) {
    m_instantSupportObserver = flinstantsupport::InstantSupportCodeObserver::Create(std::move(eventHub));
    return m_instantSupportObserver;
}

void FLDesktopApplicationOSX::SetInstantSupportIpc(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    m_instantSupportErrorHandler = flgui::InstantSupportErrorCommandHandler::Create(std::move(interProcess));
}

std::shared_ptr<flguibackend::ClientConnector::IChatConnector>
FLDesktopApplicationOSX::CreateChatConnector() {
    return {};
}

bool FLDesktopApplicationOSX::ShouldShutDownSessionsFully() { return !IsAgent(); }

std::wstring FLDesktopApplicationOSX::GetCustomConfigurationId() {
    return m_customConfigurationId ? flstd::Utf8ToWide(*m_customConfigurationId) : std::wstring();
}

std::wstring FLDesktopApplicationOSX::GetSecondaryConfigurationId() {
    return m_secondaryConfigurationId ? flstd::Utf8ToWide(*m_secondaryConfigurationId) : std::wstring();
}

std::vector<std::wstring> FLDesktopApplicationOSX::GetCustomConfigurationPaths() {
    const std::wstring id = GetCustomConfigurationId();
    if (id.empty()) return {};
    return flcustomizable::CustomConfigurationPathsWithId(
        id, CustomConfigurationWrapper::InstallationDataFolder(), false);
}

bool FLDesktopApplicationOSX::IsReservedFlag() { return false; }

}  // namespace flapplication
