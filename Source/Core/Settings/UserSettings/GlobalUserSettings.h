#pragma once

#include <memory>

namespace flshared {

class UserSettings;

// The process-wide user settings. Readers get a shared-pointer copy, never a bare pointer, so the object
// stays alive while any reader uses it, also when the pointer is reset or replaced meanwhile. The owner
// resets the pointer before shutting its objects down. Swaps happen under GlobalSettingsLock(). Any thread
// may call.
void SetUserSettings(std::shared_ptr<UserSettings> settings);
// A copy of the installed user settings (empty while none).
std::shared_ptr<UserSettings> GetUserSettings();

// Tests only: back to empty.
void ResetUserSettingsForTests();

}  // namespace flshared
