#include "Application/PlatformServices/FLAppLaunchWithoutDaemon.h"

#include "Core/Helper/Logging/ROVovaduz.h"

namespace flapplication {

FLAppLaunchWithoutDaemon::~FLAppLaunchWithoutDaemon() = default;

bool FLAppLaunchWithoutDaemon::wantsTerminationWithSessionLock(
    const flmachelpers::FLProcessLock& sessionLock) {
    // Kept as a member: a lock released when this call returns would let the next instance in.
    m_globalLock = flmachelpers::FLProcessLock::globalLock();
    if (m_globalLock->isLocked() && sessionLock.isLocked()) return false;
    ROVovaduz::sharedInstance().logMessage("A Ferrolink instance is already running.");
    postComeToForegroundNotification();
    return true;
}

}  // namespace flapplication
