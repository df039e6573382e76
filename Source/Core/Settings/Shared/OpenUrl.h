#pragma once

#include <string>

namespace flshared {

// Opens a web or mail address with the desktop's default handler: trims white space at both ends, and
// starts "xdg-open" with the address as its only argument (an argument vector, never a shell). Only the
// schemes http, https and mailto (any letter case) are opened, because addresses reach here from servers
// and configuration and a file: or custom-handler address could start local programs; another scheme, an
// empty address or one holding control characters starts nothing, logs at level 300 (without the address,
// which may carry tokens) and gives false. True when the opener was started.
bool OpenUrl(const std::wstring& url);

}  // namespace flshared
