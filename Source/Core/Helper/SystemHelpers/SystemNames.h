#pragma once

#include <string>

// Short names of the machine and the user's locale, as statistics and the start-up information report them.

// "x64" on a 64-bit processor, else "x86".
std::wstring GetArchitectureName();

// The country code of the current locale, lower-case, cut to its first 2 characters when it has 3 or more
// ("en_US.UTF-8" gives "us"); empty when the locale names no country.
std::wstring GetLocaleCountryCode();
