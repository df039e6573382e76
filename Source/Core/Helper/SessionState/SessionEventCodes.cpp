#include "Core/Helper/SessionState/SessionEventCodes.h"

namespace flsystem {

int32_t LoggedOnToSessionEventCode(bool loggedOn) {
    return loggedOn ? SessionEventLogon : SessionEventLogoff;
}

int32_t ScreenLockedToSessionEventCode(bool screenLocked) {
    return screenLocked ? SessionEventLock : SessionEventUnlock;
}

}  // namespace flsystem
