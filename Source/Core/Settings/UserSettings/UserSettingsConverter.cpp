#include "Core/Settings/UserSettings/UserSettingsConverter.h"

#include "Core/Helper/SettingsStorage/PolicyKeys.h"

namespace flshared {

UserSettingsConverter::UserSettingsConverter() {
    AddKeyMapping(flhelper::PolicyKeys::ClipboardSync, L"ClipboardSync");
}

UserSettingsConverter::~UserSettingsConverter() = default;

}  // namespace flshared
