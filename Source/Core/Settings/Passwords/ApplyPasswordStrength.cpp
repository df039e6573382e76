#include "Core/Settings/Passwords/ApplyPasswordStrength.h"

#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"

namespace flshared {

void ApplyPasswordStrength(flsettings::ISettings& settings, int32_t strength,
                           const GenerateRandomPasswordFunction& generate, const WakeupCommandSender& send) {
    ApplyPasswordStrength(settings, settings, strength, generate, send);
}

void ApplyPasswordStrength(flsettings::ISettings& settings, flsettings::ISettings& identifierSettings,
                           int32_t strength, const GenerateRandomPasswordFunction& generate,
                           const WakeupCommandSender& send) {
    namespace Names = flclientbase::PasswordSettingsNames;
    if (settings.GetInt(Names::Security_PasswordStrength) != strength) {
        settings.SetValue(Names::Security_PasswordStrength, flsettings::SettingValue(strength), 0,
                          flsettings::PropertyChangedBy::Logic);
        return;
    }
    EnsureSessionPassword(settings, identifierSettings, true, generate);
    if (send) send(PasswordRenewedWakeupCommand, static_cast<uint64_t>(static_cast<uint32_t>(strength)));
}

}  // namespace flshared
