#include "Core/Helper/Settings/SettingsConverter.h"

#include "Core/Helper/Settings/SettingsNames.h"

namespace flhelper {

SettingsConverter::SettingsConverter() {
    AddKeyMapping(SettingsNames::EnableLoggingPolicyKey, SettingsNames::Logging);
}

SettingsConverter::~SettingsConverter() = default;

}  // namespace flhelper
