#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace flstd {

// The length-and-shared-buffer pair through which older interfaces pass byte arrays.
using ByteArrayTuple = std::pair<uint64_t, std::shared_ptr<uint8_t[]>>;

// Largest length (string length + extra count) that ConvertStringToByteArrayTuple accepts, plus one.
inline constexpr uint64_t MaxStringToByteArrayTupleSize = 2147483648ULL;

// Throws flstd::CException "ConvertStringToByteArrayTuple(): plaintext too long" when
// length + extra is 2,147,483,648 or more, and flstd::CException for an extra count other than 0 or 1.
void CheckStringToByteArrayTupleSize(uint64_t length, uint64_t extra);

// The string's bytes in a new buffer, followed by its terminating 0 byte when `extra` is 1.
ByteArrayTuple ConvertStringToByteArrayTuple(const std::string& text, uint32_t extra);

// A copy of the tuple's bytes (empty when the tuple holds no buffer).
std::vector<uint8_t> CopyByteArrayTupleToVector(const ByteArrayTuple& tuple);

}  // namespace flstd

// Older interfaces call the conversion without a namespace.
using flstd::ConvertStringToByteArrayTuple;
