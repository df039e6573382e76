#include "ApplicationUserSettings.h"

#include <memory>

#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"

ApplicationUserSettings::ApplicationUserSettings(const std::wstring& name)
    : flshared::UserSettings(
          name, [] { return std::shared_ptr<flsettings::ISettings>(flnetwork::GetMachineSettings()); }) {}

ApplicationUserSettings::~ApplicationUserSettings() = default;

bool ApplicationUserSettings::ApplyRemoteSetting(const flhelper::BCommand& /*command*/) { return false; }
