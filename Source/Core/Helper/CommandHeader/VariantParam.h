#pragma once

#include <cstdint>
#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Settings/SettingValue/SettingValue.h"

// A settings value inside a command: the value under one parameter id and its 8-byte kind tag (the kind
// bits of flsettings::SettingValueKind, lower 32 bits zero) under another.
namespace flhelper {

// Writes the value under `valueId` in the encoding of its alternative (int32 4 bytes; string UTF-16LE with
// terminator; bool 1 byte; byte array as is; int64 and double 8 bytes; vectors of int32, strings, bools and
// byte arrays as element lists, each element a u32 length and its bytes; vectors of int64 as the 8-byte
// values without prefixes), then the u64 kind tag under `tagId`. The undefined value writes neither.
// Empty vectors write only the tag. Throws flstd::CException when the value exceeds the largest parameter.
void AddParamAny(BCommand& command, uint8_t valueId, const flsettings::SettingValue& value, uint8_t tagId);

// Reads a value written by AddParamAny: (length, value). Without an 8-byte tag the value is undefined and
// the length 0. With the vector bit the element bit picks the list (int32, then bool, string, byte array,
// int64); the length is the bytes read. Otherwise the first set bit of int32, string, bool, int64, byte
// array, double decides; fixed-size kinds give length 0 and a zero value unless the parameter has exactly
// their size, a string's length is its character count. A tag with no known bit gives the undefined value.
// Throws flstd::CException "AddParamAny F_Vector unknown type" for a vector tag without a known element bit,
// and the element reader's flstd::CException for a malformed element list (for example a bool element that
// is not 1 byte: "BCommand::DeserializeBool(): buffer size does not fit").
std::pair<uint64_t, flsettings::SettingValue> GetParamVariant(const BCommand& command, uint8_t valueId,
                                                              uint8_t tagId);

}  // namespace flhelper
