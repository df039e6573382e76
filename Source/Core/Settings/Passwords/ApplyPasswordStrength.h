#pragma once

#include <cstdint>
#include <functional>

#include "Core/Settings/Passwords/EnsureSessionPassword.h"

namespace flsettings {
class ISettings;
}

namespace flshared {

// Sends a wake-up command with a 64-bit value to the other process of the product.
using WakeupCommandSender = std::function<void(uint32_t command, uint64_t value)>;

// The wake-up command that tells the other process that the session password was renewed.
inline constexpr uint32_t PasswordRenewedWakeupCommand = 22;

// A new session-password strength. When "Security_PasswordStrength" already holds `strength` (the setting
// was just changed, or the same strength was chosen again), renews the session password
// (EnsureSessionPassword with clear) and sends wake-up command 22 with the strength (its 32 bits seen
// unsigned); an empty sender sends nothing. Otherwise stores the strength, which leads back here through
// the setting's change handler.
void ApplyPasswordStrength(flsettings::ISettings& settings, int32_t strength,
                           const GenerateRandomPasswordFunction& generate, const WakeupCommandSender& send);
// The same with the renewed password's verifier made under the SRP identifier of `identifierSettings`
// (see EnsureSessionPassword).
void ApplyPasswordStrength(flsettings::ISettings& settings, flsettings::ISettings& identifierSettings,
                           int32_t strength, const GenerateRandomPasswordFunction& generate,
                           const WakeupCommandSender& send);

}  // namespace flshared
