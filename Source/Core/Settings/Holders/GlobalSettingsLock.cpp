#include "Core/Settings/Holders/GlobalSettingsLock.h"

namespace flshared {

std::recursive_mutex& GlobalSettingsLock() {
    // Leaked on purpose: holders may still be reset from static destructors at exit.
    static auto* lock = new std::recursive_mutex();
    return *lock;
}

}  // namespace flshared
