#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// Formats bytes as a classic hex dump for diagnostics: one line per 16 bytes with the offset (lower-case
// hex, at least four digits), the bytes in hex and their printable characters ("." for bytes below 0x20
// or from 0x80 on). Every line ends with a line break; no bytes (or no buffer) give the empty text.
std::wstring FormatHexDump(const uint8_t* bytes, uint64_t count);

}  // namespace flhelper
