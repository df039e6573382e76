#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {
class ISettings;
}

namespace flshared {

// Writes the value (with the flag byte as the write's option, changed by the program) unless there are no
// settings, a policy enforces the property, or it already holds an equal value.
void WriteSettingUnlessEnforced(const std::shared_ptr<flsettings::ISettings>& settings,
                                const std::wstring& name, const flsettings::SettingValue& value,
                                uint8_t flag);

}  // namespace flshared
