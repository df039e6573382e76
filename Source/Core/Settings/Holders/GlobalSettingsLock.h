#pragma once

#include <mutex>

namespace flshared {

// The process-wide settings lock: taken around every swap of a process-wide settings holder, and by readers
// that must see the holders and the settings behind them in one consistent state (the black/white list reads
// the client settings under it). Recursive, so a reader holding it may swap a holder. Never destroyed before
// the process ends.
std::recursive_mutex& GlobalSettingsLock();

}  // namespace flshared
