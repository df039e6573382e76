#include "Application/AccessControl/AccessControlSettingsSource.h"

#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "Core/Settings/UserSettings/GlobalUserSettings.h"
#include "Core/Settings/UserSettings/UserSettings.h"

namespace flapplication {

std::shared_ptr<flsettings::ISettings> AccessControlSettingsSource::SettingsHoldingKey(
    const std::wstring& key) {
    std::shared_ptr<flsettings::ISettings> user = flshared::GetUserSettings();
    if (user && user->IsRegistered(key)) return user;
    std::shared_ptr<flsettings::ISettings> machine = flnetwork::GetMachineSettings();
    if (machine && machine->IsRegistered(key)) return machine;
    return user;
}

}  // namespace flapplication
