#include "Core/Settings/Interface/SettingsConverterBase.h"

#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flsettings {

SettingsConverterBase::~SettingsConverterBase() = default;

ConvertedSettings SettingsConverterBase::Convert(const std::wstring& key, const SettingValue& value,
                                                 uint8_t flagByte) const {
    std::wstring name = GetMappedName(key);
    if (name.empty()) return {};
    return {ConvertedSetting{std::move(name), value, flagByte}};
}

ConvertedSettings SettingsConverterBase::ConvertWithContext(
    const std::wstring& key, const SettingValue& value, uint8_t flagByte,
    const SettingsConversionContext& /*context*/) const {
    // Virtual on purpose: a subclass that overrides only Convert is asked here too.
    return Convert(key, value, flagByte);
}

void SettingsConverterBase::AddKeyMapping(const std::string& key, const std::wstring& propertyName) {
    bool failed = false;
    std::wstring wideKey = Utf82WStringEC(key, failed);
    if (failed) throw flstd::CException("SettingsConverterBase::AddKeyMapping(): key is not valid UTF-8");
    std::lock_guard lock(m_mutex);
    m_keyMap.insert_or_assign(std::move(wideKey), propertyName);
}

std::wstring SettingsConverterBase::GetMappedName(const std::wstring& key) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_keyMap.find(key);
    return it == m_keyMap.end() ? std::wstring() : it->second;
}

std::wstring SettingsConverterBase::GetSettingsKindName(int32_t storageKind) {
    switch (storageKind) {
        case StorageKindMachine:
            return L"MachineSettings";
        case StorageKindUser:
            return L"UserSettings";
        default:
            return L"UnknownSettings";
    }
}

}  // namespace flsettings
