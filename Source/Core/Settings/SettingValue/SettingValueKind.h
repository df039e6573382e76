#pragma once

#include <cstdint>

#include "Core/Settings/SettingValue/SettingValue.h"

// The value-kind bits of a property's 64-bit flag word (its upper half). A scalar kind has one bit; a list
// has the list bit together with its element's bit. The same word, with the lower half 0, tags a settings
// value where it travels inside a command.
namespace flsettings::SettingValueKind {

inline constexpr uint64_t Double = uint64_t{1} << 32;
inline constexpr uint64_t Int32 = uint64_t{1} << 33;
inline constexpr uint64_t Int64 = uint64_t{1} << 34;
inline constexpr uint64_t String = uint64_t{1} << 35;
inline constexpr uint64_t Bool = uint64_t{1} << 36;
inline constexpr uint64_t ByteArray = uint64_t{1} << 37;
inline constexpr uint64_t Vector = uint64_t{1} << 38;

// All kind bits.
inline constexpr uint64_t Mask = Double | Int32 | Int64 | String | Bool | ByteArray | Vector;

// The kind tag of the value's alternative: exactly its kind bits, 0 for the undefined value.
uint64_t KindTagOf(const SettingValue& value) noexcept;

}  // namespace flsettings::SettingValueKind
