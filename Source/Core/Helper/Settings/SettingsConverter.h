#pragma once

#include "Core/Settings/Interface/SettingsConverterBase.h"

namespace flhelper {

// The core converter that every settings object asks first: the policy key "EnableLogging" is the
// property "Logging". Being first, it wins over any converter of a settings subclass that maps the same
// key.
class SettingsConverter : public flsettings::SettingsConverterBase {
public:
    SettingsConverter();
    ~SettingsConverter() override;
};

}  // namespace flhelper
