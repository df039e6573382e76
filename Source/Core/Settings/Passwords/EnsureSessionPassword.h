#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace flsettings {
class ISettings;
}

namespace flshared {

// Makes a random password of a strength (the kind of "Security_PasswordStrength"). The application passes
// its password generator; tests pass a fake.
using GenerateRandomPasswordFunction = std::function<std::wstring(int32_t kind)>;

// The strength that means "no session password".
inline constexpr int32_t NoSessionPasswordStrength = 3;

// Makes sure the session (dynamic) password matches "Security_PasswordStrength": reads the stored text
// ("DynamicPasswordText"; taken as empty when `clear` is set); when the strength is not 3 and there is no
// text, makes one with `generate`. Then stores the record made from the text ("DynamicPasswordData";
// verifier under the own SRP identifier, fresh salt) and the text; without text both are stored empty. The
// record is made before anything is written, so a failure writes nothing. Throws std::bad_function_call
// when a password is needed and `generate` is empty.
void EnsureSessionPassword(flsettings::ISettings& settings, bool clear,
                           const GenerateRandomPasswordFunction& generate);
// The same with the verifier made under the SRP identifier that `identifierSettings` holds: the session
// password lives in the user's settings, but every verifier of the installation is made under the one
// identifier of the machine settings.
void EnsureSessionPassword(flsettings::ISettings& settings, flsettings::ISettings& identifierSettings,
                           bool clear, const GenerateRandomPasswordFunction& generate);

}  // namespace flshared
