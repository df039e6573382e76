#include "Core/Settings/SettingValue/SettingValueKind.h"

namespace flsettings::SettingValueKind {

uint64_t KindTagOf(const SettingValue& value) noexcept {
    switch (value.index()) {
        case SettingValue::IndexInt32:
            return Int32;
        case SettingValue::IndexString:
            return String;
        case SettingValue::IndexBool:
            return Bool;
        case SettingValue::IndexByteArray:
            return ByteArray;
        case SettingValue::IndexInt32Vector:
            return Vector | Int32;
        case SettingValue::IndexStringVector:
            return Vector | String;
        case SettingValue::IndexBoolVector:
            return Vector | Bool;
        case SettingValue::IndexInt64:
            return Int64;
        case SettingValue::IndexByteArrayVector:
            return Vector | ByteArray;
        case SettingValue::IndexInt64Vector:
            return Vector | Int64;
        case SettingValue::IndexDouble:
            return Double;
        default:
            return 0;
    }
}

}  // namespace flsettings::SettingValueKind
