#include "Core/Settings/AccessControl/WriteSettingUnlessEnforced.h"

#include "Core/Settings/Interface/ISettings.h"

namespace flshared {

void WriteSettingUnlessEnforced(const std::shared_ptr<flsettings::ISettings>& settings,
                                const std::wstring& name, const flsettings::SettingValue& value,
                                uint8_t flag) {
    if (!settings) return;
    if (settings->IsEnforced(name)) return;
    if (settings->GetValue(name) == value) return;
    settings->SetValue(name, value, flag, flsettings::PropertyChangedBy::Logic);
}

}  // namespace flshared
