#include "Core/Management/MacHelpers/PrivilegedHelper/LaunchPrivilegedHelper.h"

#include "Core/Helper/Logging/Logging.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/NSTaskHelper.h"

namespace flmachelpers {

bool LaunchPrivilegedHelper(const HelperArguments& arguments, bool loadUserLaunchAgents) {
    return NSTaskHelper::launchPrivilegedHelperWithArguments(arguments, [loadUserLaunchAgents] {
        if (loadUserLaunchAgents) LoadUserLaunchAgents();
    });
}

bool LoadUserLaunchAgents() {
    FL_LOG(LogLevelVerbose, L"LoadUserLaunchAgents: no launch agents on this system, nothing loaded");
    return true;
}

}  // namespace flmachelpers
