#pragma once

namespace flsystem {

// The state of the operating-system user session the client runs in. Other components report it to their
// partners as two booleans (see SessionEventCodes.h for the event codes they become).
class IOSSessionState {
public:
    virtual ~IOSSessionState() = default;

    // The session's screen is locked.
    virtual bool IsScreenLocked() = 0;
    // A user is logged on to the session the process runs in.
    virtual bool IsLoggedOn() = 0;
};

}  // namespace flsystem
