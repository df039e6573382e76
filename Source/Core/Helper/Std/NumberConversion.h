#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace flstd {

// Decimal wide text of a signed 64-bit number.
std::wstring ToWString(int64_t value);

// Decimal number texts: no white space anywhere, one optional leading "+" (and "-" for the signed forms),
// then decimal digits only, within the type's range. Anything else has no value.
std::optional<int32_t> TryParseInt(const std::string& text);
std::optional<int32_t> TryParseIntWide(const std::wstring& text);
std::optional<uint32_t> TryParseUInt(const std::string& text);
std::optional<uint32_t> TryParseUIntWide(const std::wstring& text);

// The parsed number, or `defaultValue` when the text holds none.
int32_t ParseNumberOr(const std::wstring& text, int32_t defaultValue);
uint32_t ParseUIntOr(const std::wstring& text, uint32_t defaultValue);

// "0x" and two lower-case hex digits per byte (first byte first, or last byte first when `reverse` is
// set); empty for a count of 0.
std::wstring BytesToHexString(const uint8_t* bytes, size_t count, bool reverse);

// Appends the byte's two lower-case hex digits, high nibble first.
void AppendHexByte(std::wstring& text, uint8_t byte);

}  // namespace flstd
