#include "Application/InterProcessShared/GuiLanguage.h"

#include <string>
#include <vector>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Platform/Foundation/LocaleQuery.h"

namespace flshared {

std::wstring GetGuiLanguage() {
    if (SettingsHolder::IsEmpty()) return {};
    const std::vector<std::string> languages = flplatform::LocaleQuery::UserLanguageCodes();
    return flstd::Utf8ToWide(languages.empty() ? std::string("en") : languages.front());
}

}  // namespace flshared
