#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"

#include <mutex>
#include <utility>

#include "Core/Settings/Holders/GlobalSettingsLock.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"

namespace flnetwork {

namespace {

// Guarded by flshared::GlobalSettingsLock(), as the other settings holders are.
std::shared_ptr<MachineSettings>& GlobalSettings() {
    static std::shared_ptr<MachineSettings> settings;
    return settings;
}

}  // namespace

void SetMachineSettings(std::shared_ptr<MachineSettings> settings) {
    std::shared_ptr<MachineSettings> previous;
    {
        std::lock_guard lock(flshared::GlobalSettingsLock());
        previous = std::exchange(GlobalSettings(), std::move(settings));
    }
    // The previous object (when this was its last owner) is destroyed outside the lock.
}

std::shared_ptr<MachineSettings> GetMachineSettings() {
    std::lock_guard lock(flshared::GlobalSettingsLock());
    return GlobalSettings();
}

void ResetMachineSettingsForTests() { SetMachineSettings(nullptr); }

}  // namespace flnetwork
