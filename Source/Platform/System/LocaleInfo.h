#pragma once

#include <string>

// What the locale layer tells about the user's current locale.
namespace flplatform {

// The territory of the current locale as the locale environment names it: LC_ALL, else LANG (an empty
// variable counts as unset), in the form language[_territory][.codeset][@modifier]. "en_US.UTF-8" gives
// "US"; "C", "POSIX", a name without territory or no locale at all give "". A territory that is not made of
// letters and digits gives "".
std::string currentLocaleCountryCode();

}  // namespace flplatform
