#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace flencrypt {

// Logs "EnumFlags::With: given value <value> beyond LastValue" at level 300 (when the level allows it).
void LogEnumFlagsValueBeyondLast(uint64_t value);

// A bit set over the values 0 .. LastValue of an enumeration: value v is bit v.
template <typename Enum, Enum LastValue>
class EnumFlags {
public:
    using Bits = uint64_t;
    static constexpr uint64_t ValueCount = static_cast<uint64_t>(LastValue) + 1;
    static_assert(ValueCount <= 64, "EnumFlags holds at most 64 values");
    static constexpr Bits AllBits = ValueCount == 64 ? ~Bits{0} : ((Bits{1} << ValueCount) - 1);

    // No flag set.
    constexpr EnumFlags() = default;

    // The set of the given values. A value beyond LastValue is logged (level 300) and skipped.
    static EnumFlags With(std::initializer_list<Enum> values) {
        return WithRange(values.begin(), values.end());
    }
    static EnumFlags With(const std::vector<Enum>& values) { return WithRange(values.begin(), values.end()); }

    // The set whose bits are `bits`; bits beyond LastValue are dropped.
    static constexpr EnumFlags FromBits(Bits bits) {
        EnumFlags flags;
        flags.m_bits = bits & AllBits;
        return flags;
    }

    constexpr Bits GetBits() const { return m_bits; }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    constexpr bool Has(Enum value) const {
        const uint64_t v = static_cast<uint64_t>(value);
        return v < ValueCount && (m_bits & (Bits{1} << v)) != 0;
    }
    // Adds the value; a value beyond LastValue is logged and skipped.
    void Set(Enum value) {
        const uint64_t v = static_cast<uint64_t>(value);
        if (v < ValueCount) {
            m_bits |= Bits{1} << v;
        } else {
            LogEnumFlagsValueBeyondLast(v);
        }
    }
    constexpr void Clear(Enum value) {
        const uint64_t v = static_cast<uint64_t>(value);
        if (v < ValueCount) m_bits &= ~(Bits{1} << v);
    }

    friend constexpr bool operator==(EnumFlags a, EnumFlags b) = default;

private:
    template <typename Iterator>
    static EnumFlags WithRange(Iterator first, Iterator last) {
        EnumFlags flags;
        for (; first != last; ++first) flags.Set(*first);
        return flags;
    }

    Bits m_bits = 0;
};

}  // namespace flencrypt
