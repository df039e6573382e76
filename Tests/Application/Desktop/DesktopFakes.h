#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Application/Desktop/FLDesktopApplicationOSX.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"

namespace fltest {

// The desktop application with its hooks callable from tests; the helper start is recorded instead of run.
class TestDesktopApplication : public flapplication::FLDesktopApplicationOSX {
public:
    TestDesktopApplication(CallLog& log, const flversion::BuildVersion& version,
                           std::optional<std::string> id)
        : FLDesktopApplicationOSX(version, std::move(id), std::nullopt), m_log(log) {}

    using FLApplication::m_auditLogActivation;
    using FLApplication::m_auditLogAuthentication;
    using FLApplication::m_auditLogController;
    using FLApplication::m_backendRoot;
    using FLApplication::m_interProcess;
    using FLApplication::SetConnectedToService;
    using FLDesktopApplication::CreateCreativeBackend;
    using FLDesktopApplication::CreateReservedC;
    using FLDesktopApplication::CreateReservedD;
    using FLDesktopApplication::CreateReservedE;
    using FLDesktopApplication::CreateReservedF;
    using FLDesktopApplication::CreateSessionInvitations;
    using FLDesktopApplication::CreateUIHandlers;
    using FLDesktopApplication::InitializeAuditLog;
    using FLDesktopApplication::InitializeBackendRoot;
    using FLDesktopApplication::InitializeSettingsObserver;
    using FLDesktopApplication::m_launchTime;
    using FLDesktopApplication::m_telemetryAccountObserver;
    using FLDesktopApplication::ReleaseStatistics;
    using FLDesktopApplication::SetAuditLogAccount;
    using FLDesktopApplication::StartServerHandler;
    using FLDesktopApplicationOSX::CreatePartnerlistPersistenceFactory;
    using FLDesktopApplicationOSX::CreateReservedA;
    using FLDesktopApplicationOSX::CreateReservedB;
    using FLDesktopApplicationOSX::CreateSpareObjectB;
    using FLDesktopApplicationOSX::CreateSpareObjectC;
    using FLDesktopApplicationOSX::CreateSpareObjectD;
    using FLDesktopApplicationOSX::CreateSystemPermissionsAccess;
    using FLDesktopApplicationOSX::GetCustomConfigurationId;
    using FLDesktopApplicationOSX::GetStartupExtension;
    using FLDesktopApplicationOSX::InitializeNotificationHandler;
    using FLDesktopApplicationOSX::InitializeStartStatistics;
    using FLDesktopApplicationOSX::SendDisplayInformation;
    using FLDesktopApplicationOSX::ShouldShutDownSessionsFully;

    // Logged, so that a test sees when the search paths are asked for.
    std::vector<std::wstring> GetCustomConfigurationPaths() override {
        m_log.Add("GetCustomConfigurationPaths");
        return FLDesktopApplicationOSX::GetCustomConfigurationPaths();
    }

    std::vector<flmachelpers::HelperArguments> helperLaunches;
    // What CreateBackendRoot answers; while empty the production builder runs.
    std::function<std::shared_ptr<flmodellocator::IBackendRoot>()> backendRootMaker;

protected:
    std::shared_ptr<flmodellocator::IBackendRoot> CreateBackendRoot(
        std::shared_ptr<flshared::BlockableDispatcher> dispatcher,
        std::shared_ptr<flguibackend::ClientConnector::IChatConnector> chatConnector,
        std::shared_ptr<void> invitationReceiver, std::shared_ptr<void> invitationSender,
        std::shared_ptr<void> partnerlistPersistenceFactory) override {
        m_log.Add("CreateBackendRoot");
        if (backendRootMaker) return backendRootMaker();
        return FLDesktopApplication::CreateBackendRoot(
            std::move(dispatcher), std::move(chatConnector), std::move(invitationReceiver),
            std::move(invitationSender), std::move(partnerlistPersistenceFactory));
    }
    void LaunchHelper(const flmachelpers::HelperArguments& arguments) override {
        m_log.Add("LaunchHelper");
        helperLaunches.push_back(arguments);
    }

private:
    CallLog& m_log;
};

}  // namespace fltest
