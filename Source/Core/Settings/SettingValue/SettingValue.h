#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"

namespace flsettings {

// The alternatives of a settings value, in index order. The order is part of the program's interfaces
// (indices are compared and kind tags derive from them) and never changes.
using SettingValueVariant =
    std::variant<std::monostate, int32_t, std::wstring, bool, flstd::ByteArrayTuple, std::vector<int32_t>,
                 std::vector<std::wstring>, std::vector<bool>, int64_t, std::vector<flstd::ByteArrayTuple>,
                 std::vector<int64_t>, double>;

// The value of a settings property: undefined (std::monostate) or one of eleven kinds. It is a
// std::variant, so std::get, std::holds_alternative and std::visit work on it; only equality differs: byte
// arrays are compared by their bytes, not by the buffer they share.
class SettingValue : public SettingValueVariant {
public:
    // Alternative indices.
    static constexpr size_t IndexUndefined = 0;
    static constexpr size_t IndexInt32 = 1;
    static constexpr size_t IndexString = 2;
    static constexpr size_t IndexBool = 3;
    static constexpr size_t IndexByteArray = 4;
    static constexpr size_t IndexInt32Vector = 5;
    static constexpr size_t IndexStringVector = 6;
    static constexpr size_t IndexBoolVector = 7;
    static constexpr size_t IndexInt64 = 8;
    static constexpr size_t IndexByteArrayVector = 9;
    static constexpr size_t IndexInt64Vector = 10;
    static constexpr size_t IndexDouble = 11;

    using SettingValueVariant::SettingValueVariant;
    using SettingValueVariant::operator=;

    SettingValue() = default;
    SettingValue(const SettingValueVariant& value) : SettingValueVariant(value) {}
    SettingValue(SettingValueVariant&& value) noexcept : SettingValueVariant(std::move(value)) {}

    // True for the undefined alternative.
    bool IsUndefined() const noexcept { return index() == IndexUndefined; }

    // Releases what the value holds (texts, vectors, its share of a byte buffer) and leaves it undefined.
    // The destructor releases the same.
    void Destroy() noexcept { emplace<IndexUndefined>(); }

    // Same alternative and equal value; byte arrays (also inside vectors) are equal when their lengths and
    // bytes are, whatever buffer holds them. A byte array without a buffer equals the empty one.
    friend bool operator==(const SettingValue& a, const SettingValue& b);
    friend bool operator!=(const SettingValue& a, const SettingValue& b) { return !(a == b); }
};

// Two byte arrays with the same length and bytes (a missing buffer counts as no bytes).
bool ByteArrayTuplesEqual(const flstd::ByteArrayTuple& a, const flstd::ByteArrayTuple& b);

}  // namespace flsettings
