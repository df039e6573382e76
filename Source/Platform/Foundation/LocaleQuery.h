#pragma once

#include <string>
#include <vector>

namespace flplatform {

// The user's language and country as the locale environment gives them. Both read the environment anew on
// every call and change no process-wide locale state, so any thread may call.
class LocaleQuery {
public:
    // The lower-case language code of the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and
    // not empty (LANGUAGE may list several, separated by ':'; its first entry counts): "de_DE.UTF-8" gives
    // "de". "C", "POSIX", a value whose language part is not made of letters, or none of the variables
    // set, give "en".
    static std::string UserLanguageCode();

    // The user's preferred languages in order: the code of each entry of LANGUAGE (a ':'-separated list)
    // that names a language, each code once; when LANGUAGE gives none, the one code UserLanguageCode gives.
    // Never empty.
    static std::vector<std::string> UserLanguageCodes();

    // The name of the country of the user's locale (LC_ALL, LC_ADDRESS, LANG as the C library resolves
    // them), in that locale's language and as UTF-8, taken from the locale's address data: "Deutschland"
    // for de_DE.UTF-8. Empty when the locale names no country (C.UTF-8) or is not installed.
    static std::string CountryDisplayName();
};

}  // namespace flplatform
