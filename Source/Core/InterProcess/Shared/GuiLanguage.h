#pragma once

#include <string>

namespace flshared {

// The language of the user interface: the lower-case code of the user's first preferred language ("en"
// when none is set), or an empty text while the process has no settings object. Any thread may call.
std::wstring GetGuiLanguage();

}  // namespace flshared
