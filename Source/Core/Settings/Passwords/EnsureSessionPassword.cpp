#include "Core/Settings/Passwords/EnsureSessionPassword.h"

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Passwords/CSRPPasswordHelper.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"

namespace flshared {

namespace Names = flclientbase::PasswordSettingsNames;

void EnsureSessionPassword(flsettings::ISettings& settings, bool clear,
                           const GenerateRandomPasswordFunction& generate) {
    EnsureSessionPassword(settings, settings, clear, generate);
}

void EnsureSessionPassword(flsettings::ISettings& settings, flsettings::ISettings& identifierSettings,
                           bool clear, const GenerateRandomPasswordFunction& generate) {
    const int32_t strength = settings.GetInt(Names::Security_PasswordStrength);
    std::wstring text = clear ? std::wstring() : settings.GetString(Names::DynamicPasswordText);
    if (strength != NoSessionPasswordStrength && text.empty()) text = generate(strength);

    flstd::ByteArrayWrapper record;
    if (!text.empty())
        record = flclientbase::CSRPPasswordHelper::CreatePasswordData(identifierSettings, text).Serialize();
    // The record first: the text is only shown once the password it stands for can be used.
    settings.SetValue(Names::DynamicPasswordData, flsettings::SettingValue(record.ToByteArrayTuple()), 0,
                      flsettings::PropertyChangedBy::Logic);
    settings.SetValue(Names::DynamicPasswordText, flsettings::SettingValue(text), 0,
                      flsettings::PropertyChangedBy::Logic);
}

}  // namespace flshared
