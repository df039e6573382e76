#pragma once

#include <cstdint>

namespace flsystem {

// The session-change event codes used across the product for the two session booleans partners report.
inline constexpr int32_t SessionEventLogon = 5;
inline constexpr int32_t SessionEventLogoff = 6;
inline constexpr int32_t SessionEventLock = 7;
inline constexpr int32_t SessionEventUnlock = 8;

// 5 (logon) for true, 6 (logoff) for false.
int32_t LoggedOnToSessionEventCode(bool loggedOn);
// 7 (lock) for true, 8 (unlock) for false.
int32_t ScreenLockedToSessionEventCode(bool screenLocked);

}  // namespace flsystem
