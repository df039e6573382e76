#include "Core/Settings/Properties/PropertyFlags.h"

namespace flsettings {

namespace {

using namespace PropertyFlag;

static_assert((KindMask & StoredEncrypted) == 0);
static_assert((KindMask & AttributeMask) == 0 && (StoredEncrypted & AttributeMask) == 0);

// The element (or scalar) alternative of the kind bits without the list bit; IndexUndefined for no bit or
// more than one.
size_t ScalarIndexOf(PropertyFlags scalarBits) noexcept {
    switch (scalarBits) {
        case KindDouble:
            return SettingValue::IndexDouble;
        case KindInt32:
            return SettingValue::IndexInt32;
        case KindInt64:
            return SettingValue::IndexInt64;
        case KindString:
            return SettingValue::IndexString;
        case KindBool:
            return SettingValue::IndexBool;
        case KindByteArray:
            return SettingValue::IndexByteArray;
        default:
            return SettingValue::IndexUndefined;
    }
}

}  // namespace

size_t ValueIndexOfKind(PropertyFlags flags) noexcept {
    const PropertyFlags kind = KindBitsOf(flags);
    const PropertyFlags scalar = kind & ~KindVector;
    const size_t element = ScalarIndexOf(scalar);
    if ((kind & KindVector) == 0) return element;
    switch (element) {
        case SettingValue::IndexInt32:
            return SettingValue::IndexInt32Vector;
        case SettingValue::IndexString:
            return SettingValue::IndexStringVector;
        case SettingValue::IndexBool:
            return SettingValue::IndexBoolVector;
        case SettingValue::IndexInt64:
            return SettingValue::IndexInt64Vector;
        case SettingValue::IndexByteArray:
            return SettingValue::IndexByteArrayVector;
        default:
            // A list of doubles is no alternative of the value.
            return SettingValue::IndexUndefined;
    }
}

PropertyFlags KindFlagsOf(const SettingValue& value) noexcept { return SettingValueKind::KindTagOf(value); }

bool KindMatches(PropertyFlags flags, const SettingValue& value) noexcept {
    const size_t index = ValueIndexOfKind(flags);
    return index != SettingValue::IndexUndefined && index == value.index();
}

}  // namespace flsettings
