#include "Core/InterProcess/Shared/GuiLanguage.h"

#include "Core/Management/ClientBase/UserLocale.h"
#include "Core/Settings/Holders/SettingsHolder.h"

namespace flshared {

std::wstring GetGuiLanguage() {
    if (SettingsHolder::IsEmpty()) return {};
    return GetUserLanguageCode();
}

}  // namespace flshared
