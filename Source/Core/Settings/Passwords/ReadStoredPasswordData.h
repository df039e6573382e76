#pragma once

#include <string>

#include "Core/Settings/Passwords/PasswordData.h"

namespace flsettings {
class ISettings;
}

namespace flclientbase {

// The password record stored under `name` (e.g. "DynamicPasswordData", "VXRPasswordData"). An absent or
// empty value gives an incomplete record; so does an unreadable one, with the level-300 line
// "ReadStoredPasswordData: unreadable password record in <name>" (never the bytes).
PasswordData ReadStoredPasswordData(const flsettings::ISettings& settings, const std::wstring& name);

}  // namespace flclientbase
