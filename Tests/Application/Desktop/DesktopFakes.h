#pragma once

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

    using FLApplication::m_interProcess;
    using FLDesktopApplication::CreateReservedC;
    using FLDesktopApplication::CreateReservedD;
    using FLDesktopApplication::CreateReservedE;
    using FLDesktopApplication::CreateReservedF;
    using FLDesktopApplication::CreateSessionInvitations;
    using FLDesktopApplication::CreateUIHandlers;
    using FLDesktopApplication::InitializeSettingsObserver;
    using FLDesktopApplication::m_launchTime;
    using FLDesktopApplicationOSX::CreatePartnerlistPersistenceFactory;
    using FLDesktopApplicationOSX::CreateReservedA;
    using FLDesktopApplicationOSX::CreateReservedB;
    using FLDesktopApplicationOSX::CreateSpareObjectB;
    using FLDesktopApplicationOSX::CreateSpareObjectC;
    using FLDesktopApplicationOSX::CreateSpareObjectD;
    using FLDesktopApplicationOSX::CreateSystemPermissionsAccess;
    using FLDesktopApplicationOSX::GetCustomConfigurationId;
    using FLDesktopApplicationOSX::GetCustomConfigurationPaths;
    using FLDesktopApplicationOSX::GetStartupExtension;
    using FLDesktopApplicationOSX::InitializeNotificationHandler;
    using FLDesktopApplicationOSX::SendDisplayInformation;
    using FLDesktopApplicationOSX::ShouldShutDownSessionsFully;

    std::vector<flmachelpers::HelperArguments> helperLaunches;

protected:
    void LaunchHelper(const flmachelpers::HelperArguments& arguments) override {
        m_log.Add("LaunchHelper");
        helperLaunches.push_back(arguments);
    }

private:
    CallLog& m_log;
};

}  // namespace fltest
