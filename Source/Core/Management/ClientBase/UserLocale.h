#pragma once

#include <string>

// The user's language and country as the client reports them (the platform's locale settings).

// The lower-case code of the user's first language ("de"); "en" when there is none.
std::wstring GetUserLanguageCode();

// The name of the country of the user's locale, in the locale's language ("Deutschland"); empty when the
// locale names no country.
std::wstring GetCountryDisplayName();
