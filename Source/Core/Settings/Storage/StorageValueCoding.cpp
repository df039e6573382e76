#include "Core/Settings/Storage/StorageValueCoding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Preferences/PreferenceValues.h"

namespace flsettings::StorageValueCoding {
namespace {

namespace Values = flplatform::PreferenceValues;

Json::Value EncodeBytes(const flstd::ByteArrayTuple& tuple) {
    return Values::MakeData(flstd::CopyByteArrayTupleToVector(tuple));
}

flstd::ByteArrayTuple ToTuple(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return {0, nullptr};
    std::shared_ptr<uint8_t[]> buffer(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    return {bytes.size(), std::move(buffer)};
}

bool IsInteger(const Json::Value& json) {
    return json.type() == Json::intValue || json.type() == Json::uintValue;
}

std::optional<int32_t> DecodeInt32(const Json::Value& json) {
    if (!IsInteger(json)) return std::nullopt;
    if (json.isInt()) return json.asInt();
    // Unsigned views of int32 settings (client ids) may be written above INT32_MAX.
    if (json.isUInt()) return static_cast<int32_t>(json.asUInt());
    return std::nullopt;
}

std::optional<int64_t> DecodeInt64(const Json::Value& json) {
    if (!IsInteger(json) || !json.isInt64()) return std::nullopt;
    return json.asInt64();
}

std::optional<double> DecodeDouble(const Json::Value& json) {
    if (json.type() != Json::realValue && !IsInteger(json)) return std::nullopt;
    return json.asDouble();
}

std::optional<bool> DecodeBool(const Json::Value& json) {
    if (json.type() != Json::booleanValue) return std::nullopt;
    return json.asBool();
}

std::optional<std::wstring> DecodeString(const Json::Value& json) {
    if (json.type() != Json::stringValue) return std::nullopt;
    return flstd::Utf8ToWide(json.asString());
}

std::optional<flstd::ByteArrayTuple> DecodeBytes(const Json::Value& json) {
    const auto bytes = Values::GetData(json);
    if (!bytes) return std::nullopt;
    return ToTuple(*bytes);
}

template <typename Element, typename Decoder>
std::optional<SettingValue> DecodeList(const Json::Value& json, Decoder decode) {
    if (json.type() != Json::arrayValue) return std::nullopt;
    std::vector<Element> list;
    list.reserve(json.size());
    for (const auto& item : json) {
        auto element = decode(item);
        if (!element) return std::nullopt;
        list.push_back(std::move(*element));
    }
    return SettingValue(std::move(list));
}

template <typename T>
std::optional<SettingValue> Wrap(std::optional<T> value) {
    if (!value) return std::nullopt;
    return SettingValue(std::move(*value));
}

std::optional<SettingValue> DecodeNatural(const Json::Value& json) {
    switch (json.type()) {
        case Json::intValue:
        case Json::uintValue:
            if (json.isInt()) return SettingValue(static_cast<int32_t>(json.asInt()));
            if (json.isInt64()) return SettingValue(static_cast<int64_t>(json.asInt64()));
            return std::nullopt;
        case Json::realValue:
            return SettingValue(json.asDouble());
        case Json::booleanValue:
            return SettingValue(json.asBool());
        case Json::stringValue:
            return Wrap(DecodeString(json));
        case Json::objectValue:
            return Wrap(DecodeBytes(json));
        case Json::arrayValue: {
            if (json.empty()) return SettingValue(std::vector<std::wstring>{});
            if (auto list = DecodeList<int32_t>(json, [](const Json::Value& v) {
                    return v.isInt() && IsInteger(v) ? std::optional<int32_t>(v.asInt()) : std::nullopt;
                })) {
                return list;
            }
            if (auto list = DecodeList<int64_t>(json, DecodeInt64)) return list;
            if (auto list = DecodeList<std::wstring>(json, DecodeString)) return list;
            if (auto list = DecodeList<bool>(json, DecodeBool)) return list;
            if (auto list = DecodeList<flstd::ByteArrayTuple>(json, DecodeBytes)) return list;
            return std::nullopt;
        }
        case Json::nullValue:
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Json::Value> Encode(const SettingValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<Json::Value> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, int32_t>) {
                return Json::Value(static_cast<Json::Int>(v));
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return Json::Value(static_cast<Json::Int64>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                // JSON has no form for NaN and the infinities; writing one would make the file unreadable.
                if (!std::isfinite(v)) return std::nullopt;
                return Json::Value(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                return Json::Value(v);
            } else if constexpr (std::is_same_v<T, std::wstring>) {
                return Json::Value(flstd::WideToUtf8(v));
            } else if constexpr (std::is_same_v<T, flstd::ByteArrayTuple>) {
                return EncodeBytes(v);
            } else {
                // The lists.
                Json::Value array(Json::arrayValue);
                for (const auto& element : v) {
                    using E = std::decay_t<decltype(element)>;
                    if constexpr (std::is_same_v<E, std::wstring>) {
                        array.append(Json::Value(flstd::WideToUtf8(element)));
                    } else if constexpr (std::is_same_v<E, flstd::ByteArrayTuple>) {
                        array.append(EncodeBytes(element));
                    } else if constexpr (std::is_same_v<E, int64_t>) {
                        array.append(Json::Value(static_cast<Json::Int64>(element)));
                    } else if constexpr (std::is_same_v<E, int32_t>) {
                        array.append(Json::Value(static_cast<Json::Int>(element)));
                    } else {
                        array.append(Json::Value(static_cast<bool>(element)));
                    }
                }
                return array;
            }
        },
        static_cast<const SettingValueVariant&>(value));
}

std::optional<SettingValue> Decode(const Json::Value& json, PropertyFlags flags) {
    switch (ValueIndexOfKind(flags)) {
        case SettingValue::IndexInt32:
            return Wrap(DecodeInt32(json));
        case SettingValue::IndexString:
            return Wrap(DecodeString(json));
        case SettingValue::IndexBool:
            return Wrap(DecodeBool(json));
        case SettingValue::IndexByteArray:
            return Wrap(DecodeBytes(json));
        case SettingValue::IndexInt32Vector:
            return DecodeList<int32_t>(json, DecodeInt32);
        case SettingValue::IndexStringVector:
            return DecodeList<std::wstring>(json, DecodeString);
        case SettingValue::IndexBoolVector:
            return DecodeList<bool>(json, DecodeBool);
        case SettingValue::IndexInt64:
            return Wrap(DecodeInt64(json));
        case SettingValue::IndexByteArrayVector:
            return DecodeList<flstd::ByteArrayTuple>(json, DecodeBytes);
        case SettingValue::IndexInt64Vector:
            return DecodeList<int64_t>(json, DecodeInt64);
        case SettingValue::IndexDouble:
            return Wrap(DecodeDouble(json));
        default:
            return DecodeNatural(json);
    }
}

std::wstring DescribeJsonType(const Json::Value& json) {
    switch (json.type()) {
        case Json::nullValue:
            return L"null";
        case Json::intValue:
        case Json::uintValue:
            return L"integer";
        case Json::realValue:
            return L"real number";
        case Json::stringValue:
            return L"text";
        case Json::booleanValue:
            return L"boolean";
        case Json::arrayValue:
            return L"list";
        case Json::objectValue:
            if (json.isMember(Values::EncryptedMember)) return L"encrypted value";
            if (json.isMember(Values::DataMember)) return L"byte array";
            return Values::IsTypedLeaf(json) ? L"unknown typed value" : L"group";
    }
    return L"unknown";
}

}  // namespace flsettings::StorageValueCoding
