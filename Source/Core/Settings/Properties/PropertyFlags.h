#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/Settings/SettingValue/SettingValue.h"
#include "Core/Settings/SettingValue/SettingValueKind.h"

namespace flsettings {

// The 64-bit flag word of a settings property. The upper half names the value kind (the kind bits of
// SettingValueKind plus the "stored encrypted" bit); the lower half holds attribute bits that the store and
// the settings classes interpret. Bits without a meaning here are kept and handed back unchanged.
using PropertyFlags = uint64_t;

namespace PropertyFlag {

// Value kind (upper half). A scalar has one bit; a list has KindVector together with its element's bit
// (0x48 in the upper half is a list of texts).
inline constexpr PropertyFlags KindDouble = SettingValueKind::Double;        // 0x1 << 32
inline constexpr PropertyFlags KindInt32 = SettingValueKind::Int32;          // 0x2 << 32
inline constexpr PropertyFlags KindInt64 = SettingValueKind::Int64;          // 0x4 << 32
inline constexpr PropertyFlags KindString = SettingValueKind::String;        // 0x8 << 32
inline constexpr PropertyFlags KindBool = SettingValueKind::Bool;            // 0x10 << 32
inline constexpr PropertyFlags KindByteArray = SettingValueKind::ByteArray;  // 0x20 << 32
inline constexpr PropertyFlags KindVector = SettingValueKind::Vector;        // 0x40 << 32
inline constexpr PropertyFlags KindMask = SettingValueKind::Mask;

// The value is kept encrypted in the preference files (0x80 of the upper half, e.g. 0x88 for a secret text).
inline constexpr PropertyFlags StoredEncrypted = uint64_t{0x80} << 32;

// Attribute bits (lower half).
inline constexpr PropertyFlags AttributeMask = 0xFFFFFFFFull;
// Synchronised to the other processes of the product.
inline constexpr PropertyFlags Synchronised = 0x8;
// Together with Synchronised: remoteable, another process may set it.
inline constexpr PropertyFlags RemoteableBit = 0x20000000;
inline constexpr PropertyFlags Remoteable = Synchronised | RemoteableBit;
// Reported in the settings statistics (bit 15).
inline constexpr PropertyFlags ReportedInStatistics = 0x8000;
// Changing it needs the options password.
inline constexpr PropertyFlags OptionsPasswordProtected = 0x10000;

}  // namespace PropertyFlag

// The kind bits of the word (without the encrypted bit and the attributes).
constexpr PropertyFlags KindBitsOf(PropertyFlags flags) noexcept { return flags & PropertyFlag::KindMask; }
// The attribute bits (lower half).
constexpr PropertyFlags AttributesOf(PropertyFlags flags) noexcept {
    return flags & PropertyFlag::AttributeMask;
}
constexpr bool IsStoredEncrypted(PropertyFlags flags) noexcept {
    return (flags & PropertyFlag::StoredEncrypted) != 0;
}
constexpr bool IsSynchronised(PropertyFlags flags) noexcept {
    return (flags & PropertyFlag::Synchronised) != 0;
}
// Both 0x8 and 0x20000000 are set.
constexpr bool IsRemoteable(PropertyFlags flags) noexcept {
    return (flags & PropertyFlag::Remoteable) == PropertyFlag::Remoteable;
}
constexpr bool IsReportedInStatistics(PropertyFlags flags) noexcept {
    return (flags & PropertyFlag::ReportedInStatistics) != 0;
}
constexpr bool IsOptionsPasswordProtected(PropertyFlags flags) noexcept {
    return (flags & PropertyFlag::OptionsPasswordProtected) != 0;
}

// The SettingValue alternative index that the kind bits name (SettingValue::IndexInt32 for 0x2,
// SettingValue::IndexStringVector for 0x48, ...); SettingValue::IndexUndefined when the word names no kind
// or a combination that is no kind (two scalar bits, a list bit alone, a list of doubles).
size_t ValueIndexOfKind(PropertyFlags flags) noexcept;

// The kind bits of a value's alternative (0 for the undefined value), as a flag word's upper half.
PropertyFlags KindFlagsOf(const SettingValue& value) noexcept;

// The value holds the alternative the word's kind bits name. A word without kind bits matches no value.
bool KindMatches(PropertyFlags flags, const SettingValue& value) noexcept;

}  // namespace flsettings
