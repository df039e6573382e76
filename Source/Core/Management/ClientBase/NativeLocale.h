#pragma once

#include <locale>
#include <string>

namespace flclientbase {

// The user's native locale from the environment (LC_ALL, LC_CTYPE, LANG ...). When the environment names
// a locale the system does not have, logs at 200 "getNativeLocale: No native locale found, falling back to
// classic locale." and returns the classic locale.
std::locale GetNativeLocale();

// The text lower-cased character by character with the locale's wide character classification.
std::wstring ToLowerWide(const std::wstring& text, const std::locale& locale);

}  // namespace flclientbase
