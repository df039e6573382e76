#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Desktop/FLDesktopApplication.h"

namespace flinstantsupport {
class IInstantSupportObserver;
}
namespace flmachelpers {
class HelperArguments;
}

namespace flapplication {

class FLControlCommandIPCHandler;

// This platform's part of the desktop application: the main-thread call, the connection to a background
// service when the process runs as an agent, tray notifications bridged to the user-interface side through
// the notification centre, the instant-support observers and the custom-configuration identifier.
class FLDesktopApplicationOSX : public FLDesktopApplication {
public:
    // The configuration ID and the secondary identifier may be absent. Copies LaunchTimestamp.
    FLDesktopApplicationOSX(const flversion::BuildVersion& buildVersion,
                            std::optional<std::string> customConfigurationId,
                            std::optional<std::string> secondaryConfigurationId);
    ~FLDesktopApplicationOSX() override;

    std::weak_ptr<flinstantsupport::IInstantSupportObserver> GetInstantSupportObserver() const;
    // The customised edition's configuration, then the wake-up that tells the service the core is up. Run
    // once the user defaults are bound.
    void AfterCoreStarted();

    // The control-command handler the core's start sequence makes; kept until the object is destroyed.
    void SetControlCommandIPCHandler(std::shared_ptr<FLControlCommandIPCHandler> handler);
    std::shared_ptr<FLControlCommandIPCHandler> GetControlCommandIPCHandler() const;

    // The start sequence asks these; public here so that it can.
    bool IsAgent() override;
    bool ConnectToService() override;

protected:
    void InitializePlatform() override;
    void InitializeMainThreadCall() override;
    bool CanInitialize() override;
    std::weak_ptr<flshared::ITrayNotificationHandler> InitializeNotificationHandler() override;
    void SendDisplayInformation() override;
    void ShutdownInterProcess() override;
    void InitializeStartStatistics() override;
    void OnShutDownFinished() override;
    void OnShutDownStarting() override;
    std::shared_ptr<void> CreateReservedA() override;
    std::shared_ptr<void> CreateReservedB() override;
    std::shared_ptr<void> GetStartupExtension() override;
    std::shared_ptr<void> CreateSpareObjectB() override;
    std::shared_ptr<void> CreateSpareObjectC() override;
    std::shared_ptr<void> CreateSpareObjectD() override;
    std::shared_ptr<void> CreateSystemPermissionsAccess() override;
    std::shared_ptr<void> CreatePartnerlistPersistenceFactory() override;
    std::shared_ptr<flinstantsupport::IInstantSupportObserver> CreateInstantSupportObserver(
        std::shared_ptr<flshared::CEventHub> eventHub) override;
    void SetInstantSupportIpc(std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) override;
    std::shared_ptr<flguibackend::ClientConnector::IChatConnector> CreateChatConnector() override;
    bool ShouldShutDownSessionsFully() override;
    std::wstring GetCustomConfigurationId() override;
    std::wstring GetSecondaryConfigurationId() override;
    // Empty without a configuration ID, else the search folders for it.
    std::vector<std::wstring> GetCustomConfigurationPaths() override;
    bool IsReservedFlag() override;

    // Starts the privileged helper with the request; the result is not waited for.
    virtual void LaunchHelper(const flmachelpers::HelperArguments& arguments);

    std::shared_ptr<FLControlCommandIPCHandler> m_controlCommandHandler;
    std::shared_ptr<void> m_instantSupportErrorHandler;
    std::shared_ptr<flinstantsupport::IInstantSupportObserver> m_instantSupportObserver;
    std::shared_ptr<void> m_spareMemberA;
    std::shared_ptr<void> m_spareMemberB;
    std::shared_ptr<void> m_spareMemberC;
    std::shared_ptr<void> m_platformReference;
    std::optional<std::string> m_customConfigurationId;
    std::optional<std::string> m_secondaryConfigurationId;
    // The tray handler this object made; the base keeps only a weak reference.
    std::shared_ptr<flshared::ITrayNotificationHandler> m_trayHandler;
};

}  // namespace flapplication
