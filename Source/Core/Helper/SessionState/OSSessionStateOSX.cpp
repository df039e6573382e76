#include "Core/Helper/SessionState/OSSessionStateOSX.h"

#include "Core/Helper/SessionState/ScreenLockStateObserver.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"

namespace flsystem {

bool OSSessionStateOSX::IsScreenLocked() { return ScreenLockStateObserver::queryCGSessionScreenLocked(); }

bool OSSessionStateOSX::IsLoggedOn() { return IsInUserSession(); }

std::unique_ptr<IOSSessionState> CreateOSSessionState() { return std::make_unique<OSSessionStateOSX>(); }

}  // namespace flsystem
