#include "Core/Helper/Std/ByteArrayTuple.h"

#include <cstring>

#include "Core/Helper/Std/CException.h"

namespace flstd {

void CheckStringToByteArrayTupleSize(uint64_t length, uint64_t extra) {
    if (extra > 1) {
        throw CException("ConvertStringToByteArrayTuple(): invalid extra count");
    }
    // The sum cannot wrap: extra is at most 1 and a string's length is far below 2^64 - 1; still test
    // the length alone first so that no input can wrap around.
    if (length >= MaxStringToByteArrayTupleSize || length + extra >= MaxStringToByteArrayTupleSize) {
        throw CException("ConvertStringToByteArrayTuple(): plaintext too long");
    }
}

ByteArrayTuple ConvertStringToByteArrayTuple(const std::string& text, uint32_t extra) {
    CheckStringToByteArrayTupleSize(text.size(), extra);
    const uint64_t length = text.size() + extra;
    if (length == 0) {
        return ByteArrayTuple(0, nullptr);
    }
    // make_shared value-initialises, so the extra byte is the terminating 0.
    std::shared_ptr<uint8_t[]> buffer = std::make_shared<uint8_t[]>(length);
    std::memcpy(buffer.get(), text.data(), text.size());
    return ByteArrayTuple(length, std::move(buffer));
}

std::vector<uint8_t> CopyByteArrayTupleToVector(const ByteArrayTuple& tuple) {
    if (!tuple.second || tuple.first == 0) {
        return {};
    }
    const uint8_t* begin = tuple.second.get();
    return std::vector<uint8_t>(begin, begin + tuple.first);
}

}  // namespace flstd
