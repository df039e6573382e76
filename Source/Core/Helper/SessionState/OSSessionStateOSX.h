#pragma once

#include <memory>

#include "Core/Helper/SessionState/IOSSessionState.h"

namespace flsystem {

// The session state of this platform, asked anew at each call; it keeps no data.
class OSSessionStateOSX : public IOSSessionState {
public:
    // ScreenLockStateObserver::queryCGSessionScreenLocked: false while the system gives no lock information.
    bool IsScreenLocked() override;
    // True for a process not owned by root; for a root process, true exactly when someone other than root
    // is the console user (an unknown console user counts as someone else).
    bool IsLoggedOn() override;
};

// A new session-state object, owned by the caller.
std::unique_ptr<IOSSessionState> CreateOSSessionState();

}  // namespace flsystem
