#include "Core/Settings/SettingValue/SettingValue.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace flsettings {

namespace {

template <size_t Index, typename T>
constexpr bool AlternativeIs = std::is_same_v<std::variant_alternative_t<Index, SettingValueVariant>, T>;

static_assert(std::variant_size_v<SettingValueVariant> == 12);
static_assert(AlternativeIs<SettingValue::IndexUndefined, std::monostate>);
static_assert(AlternativeIs<SettingValue::IndexInt32, int32_t>);
static_assert(AlternativeIs<SettingValue::IndexString, std::wstring>);
static_assert(AlternativeIs<SettingValue::IndexBool, bool>);
static_assert(AlternativeIs<SettingValue::IndexByteArray, flstd::ByteArrayTuple>);
static_assert(AlternativeIs<SettingValue::IndexInt32Vector, std::vector<int32_t>>);
static_assert(AlternativeIs<SettingValue::IndexStringVector, std::vector<std::wstring>>);
static_assert(AlternativeIs<SettingValue::IndexBoolVector, std::vector<bool>>);
static_assert(AlternativeIs<SettingValue::IndexInt64, int64_t>);
static_assert(AlternativeIs<SettingValue::IndexByteArrayVector, std::vector<flstd::ByteArrayTuple>>);
static_assert(AlternativeIs<SettingValue::IndexInt64Vector, std::vector<int64_t>>);
static_assert(AlternativeIs<SettingValue::IndexDouble, double>);

uint64_t BytesHeld(const flstd::ByteArrayTuple& bytes) { return bytes.second ? bytes.first : 0; }

}  // namespace

bool ByteArrayTuplesEqual(const flstd::ByteArrayTuple& a, const flstd::ByteArrayTuple& b) {
    const uint64_t length = BytesHeld(a);
    if (length != BytesHeld(b)) return false;
    if (length == 0 || a.second == b.second) return true;
    return std::memcmp(a.second.get(), b.second.get(), static_cast<size_t>(length)) == 0;
}

bool operator==(const SettingValue& a, const SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* bytes = std::get_if<flstd::ByteArrayTuple>(&a)) {
        return ByteArrayTuplesEqual(*bytes, std::get<flstd::ByteArrayTuple>(b));
    }
    if (const auto* list = std::get_if<std::vector<flstd::ByteArrayTuple>>(&a)) {
        const auto& other = std::get<std::vector<flstd::ByteArrayTuple>>(b);
        return std::equal(list->begin(), list->end(), other.begin(), other.end(), ByteArrayTuplesEqual);
    }
    return static_cast<const SettingValueVariant&>(a) == static_cast<const SettingValueVariant&>(b);
}

}  // namespace flsettings
