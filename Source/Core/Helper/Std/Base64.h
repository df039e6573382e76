#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flstd {

// Base64 with the standard alphabet (RFC 4648) and "=" padding.
std::wstring Base64Encode(const uint8_t* data, size_t length);
std::wstring Base64Encode(const ByteArrayWrapper& bytes);

// Decodes Base64: white space is skipped, decoding stops at the first "=", and a character outside the
// alphabet ends it; the bytes of the complete groups and of a final partial group are returned. Never
// reads past its input and allocates at most 3/4 of the input length.
std::vector<uint8_t> Base64Decode(const std::wstring& text);
std::vector<uint8_t> Base64Decode(const std::string& text);

}  // namespace flstd
