#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "Core/Settings/Interface/ISettingsConverter.h"
#include "Core/Settings/Properties/StorageKind.h"

namespace flsettings {

// A converter over a table of key -> property name: a mapped key converts to one entry (mapped name, same
// value, same flag byte), any other key to nothing. Subclasses add their mappings, and may override
// Convert for keys that need more than a rename; ConvertWithContext always ends in Convert. Any thread may
// use it.
class SettingsConverterBase : public ISettingsConverter {
public:
    SettingsConverterBase() = default;
    ~SettingsConverterBase() override;

    SettingsConverterBase(const SettingsConverterBase&) = delete;
    SettingsConverterBase& operator=(const SettingsConverterBase&) = delete;

    ConvertedSettings Convert(const std::wstring& key, const SettingValue& value,
                              uint8_t flagByte) const override;
    // Ignores the context and answers as Convert.
    ConvertedSettings ConvertWithContext(const std::wstring& key, const SettingValue& value, uint8_t flagByte,
                                         const SettingsConversionContext& context) const override;

    // Adds the mapping key -> property name, or replaces the name of a key mapped before. The key is UTF-8
    // and kept as a wide string; a key that is not valid UTF-8 throws flstd::CException.
    void AddKeyMapping(const std::string& key, const std::wstring& propertyName);

    // The property a key is mapped to; empty when it is not mapped.
    std::wstring GetMappedName(const std::wstring& key) const;

    // "MachineSettings" for storage kind 1 (StorageKindMachine), "UserSettings" for kind 2 (StorageKindUser),
    // else "UnknownSettings".
    static std::wstring GetSettingsKindName(int32_t storageKind);

private:
    mutable std::mutex m_mutex;
    std::map<std::wstring, std::wstring> m_keyMap;
};

}  // namespace flsettings
