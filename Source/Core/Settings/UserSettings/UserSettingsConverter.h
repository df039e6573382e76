#pragma once

#include "Core/Settings/Interface/SettingsConverterBase.h"

namespace flshared {

// The converter of the user's policy keys: a policy whose property is a user setting of known name reaches
// that property ("ClipboardSync"). Composite policies and keys whose property is not known stay unmapped,
// so they enforce nothing rather than something unintended.
class UserSettingsConverter : public flsettings::SettingsConverterBase {
public:
    UserSettingsConverter();
    ~UserSettingsConverter() override;
};

}  // namespace flshared
