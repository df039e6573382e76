#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {

// One result of a conversion: the property a key stands for, the value to give it and the flag byte that
// came with the key.
struct ConvertedSetting {
    std::wstring name;
    SettingValue value;
    uint8_t flagByte = 0;

    friend bool operator==(const ConvertedSetting& a, const ConvertedSetting& b) {
        return a.name == b.name && a.value == b.value && a.flagByte == b.flagByte;
    }
    friend bool operator!=(const ConvertedSetting& a, const ConvertedSetting& b) { return !(a == b); }
};

using ConvertedSettings = std::vector<ConvertedSetting>;

// What a caller may hand a conversion besides the key, e.g. the object the values are meant for. The
// converters of this library do not look at it.
using SettingsConversionContext = std::any;

// Turns an outside key (a policy key, a key of another program's vocabulary) with its value into the
// properties it stands for. An empty answer means the converter does not know the key.
class ISettingsConverter {
public:
    virtual ~ISettingsConverter() = default;

    // (key, value, flag byte) -> the properties to set; empty when the key is not this converter's.
    virtual ConvertedSettings Convert(const std::wstring& key, const SettingValue& value,
                                      uint8_t flagByte) const = 0;

    // The same with a context passed along.
    virtual ConvertedSettings ConvertWithContext(const std::wstring& key, const SettingValue& value,
                                                 uint8_t flagByte,
                                                 const SettingsConversionContext& context) const = 0;
};

}  // namespace flsettings
