#pragma once

#include <json/value.h>

#include <optional>
#include <string>

#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"

// How settings values are written in preference and policy files (JSON):
// int32 and int64 as integers, double as a number, bool as a boolean, text as a UTF-8 string, a byte array
// as {"$data": "<base64>"}, lists as arrays of their elements. The undefined value has no form.
namespace flsettings::StorageValueCoding {

// The JSON form of the value; std::nullopt for the undefined value and for a double that is not finite.
std::optional<Json::Value> Encode(const SettingValue& value);

// The value a JSON leaf holds, read as the kind the flag word's kind bits name; with no kind bits, as the
// kind it was written with (an integer as int32 when it fits, else int64; an empty array as a list of
// texts). An int32 read also takes integers up to 0xFFFFFFFF, as their two's-complement bits, since
// unsigned views of int32 settings exist. std::nullopt when the leaf is not of that kind (a group, an
// encrypted leaf, a number out of range, a mixed list, ...). Never throws.
std::optional<SettingValue> Decode(const Json::Value& json, PropertyFlags flags);

// A short name of the JSON value's type for log lines ("integer", "text", "group", ...); never its content.
std::wstring DescribeJsonType(const Json::Value& json);

}  // namespace flsettings::StorageValueCoding
