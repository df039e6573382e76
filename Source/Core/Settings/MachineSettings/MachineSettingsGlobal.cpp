#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"

#include <mutex>
#include <utility>

#include "Core/Settings/MachineSettings/MachineSettings.h"

namespace flnetwork {

namespace {

std::mutex& GlobalMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<MachineSettings>& GlobalSettings() {
    static std::shared_ptr<MachineSettings> settings;
    return settings;
}

}  // namespace

void SetMachineSettings(std::shared_ptr<MachineSettings> settings) {
    std::shared_ptr<MachineSettings> previous;
    {
        std::lock_guard lock(GlobalMutex());
        previous = std::exchange(GlobalSettings(), std::move(settings));
    }
    // The previous object (when this was its last owner) is destroyed outside the lock.
}

std::shared_ptr<MachineSettings> GetMachineSettings() {
    std::lock_guard lock(GlobalMutex());
    return GlobalSettings();
}

void ResetMachineSettingsForTests() { SetMachineSettings(nullptr); }

}  // namespace flnetwork
