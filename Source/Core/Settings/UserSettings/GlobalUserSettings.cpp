#include "Core/Settings/UserSettings/GlobalUserSettings.h"

#include <mutex>
#include <utility>

#include "Core/Settings/Holders/GlobalSettingsLock.h"
#include "Core/Settings/UserSettings/UserSettings.h"

namespace flshared {

namespace {

// Guarded by GlobalSettingsLock(). Leaked on purpose: it may be reset from static destructors at exit.
std::shared_ptr<UserSettings>& Installed() {
    static auto* installed = new std::shared_ptr<UserSettings>();
    return *installed;
}

}  // namespace

void SetUserSettings(std::shared_ptr<UserSettings> settings) {
    {
        std::lock_guard lock(GlobalSettingsLock());
        std::swap(Installed(), settings);
    }
    // The previous object is released here, outside the lock.
}

std::shared_ptr<UserSettings> GetUserSettings() {
    std::lock_guard lock(GlobalSettingsLock());
    return Installed();
}

void ResetUserSettingsForTests() { SetUserSettings(nullptr); }

}  // namespace flshared
