#include "Core/Management/ClientBase/UserLocale.h"

#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Foundation/LocaleQuery.h"

std::wstring GetUserLanguageCode() { return flstd::Utf8ToWide(flplatform::LocaleQuery::UserLanguageCode()); }

std::wstring GetCountryDisplayName() {
    return flstd::Utf8ToWide(flplatform::LocaleQuery::CountryDisplayName());
}
