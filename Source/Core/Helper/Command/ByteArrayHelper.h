#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"

namespace flhelper {

class BCommand;

namespace ByteArrayHelper {

// The most elements a list may hold. An empty element takes 4 bytes on the wire but far more as an
// element object, so a parameter of nothing but empty elements would cost many times its size.
inline constexpr uint64_t MaxListElements = 1048576;

// Reads a list of elements, each a u32 little-endian length followed by that many bytes, and hands every
// element, as a new byte array, to `parse`. Returns the elements and the bytes consumed. Throws
// flstd::CException when a length cannot be read or points past the end, or when the list holds more than
// MaxListElements elements; exceptions of `parse` pass through. Never reads past `length` bytes.
template <typename T, typename Parser>
std::pair<std::vector<T>, uint64_t> ByteArrayTupleToVector(const uint8_t* data, uint64_t length,
                                                           Parser&& parse) {
    std::vector<T> result;
    if (data == nullptr) length = 0;
    uint64_t offset = 0;
    while (offset < length) {
        if (result.size() == MaxListElements) {
            throw flstd::CException("ByteArrayHelper::ByteArrayTupleToVector(): more than " +
                                    std::to_string(MaxListElements) + " elements");
        }
        const uint64_t left = length - offset;
        if (left < 4) {
            throw flstd::CException(
                "ByteArrayHelper::ByteArrayTupleToVector(): length could not be read, bytesLeft=" +
                std::to_string(left));
        }
        const uint32_t elementLength = bytes::LoadUInt32(data + offset);
        offset += 4;
        if (elementLength > length - offset) {
            throw flstd::CException(
                "ByteArrayHelper::ByteArrayTupleToVector(): length (" + std::to_string(elementLength) +
                ") is larger than bytes left in buffer (" + std::to_string(length - offset) + ")");
        }
        result.push_back(parse(flstd::ByteArrayWrapper(data + offset, elementLength)));
        offset += elementLength;
    }
    return {std::move(result), offset};
}

template <typename T, typename Parser>
std::pair<std::vector<T>, uint64_t> ByteArrayTupleToVector(const flstd::ByteArrayWrapper& bytes,
                                                           Parser&& parse) {
    return ByteArrayTupleToVector<T>(bytes.GetData(), bytes.GetLength(), std::forward<Parser>(parse));
}

template <typename T, typename Parser>
std::pair<std::vector<T>, uint64_t> ByteArrayTupleToVector(const flstd::ByteArrayTuple& bytes,
                                                           Parser&& parse) {
    return ByteArrayTupleToVector<T>(bytes.second.get(), bytes.first, std::forward<Parser>(parse));
}

// The list reader for nested commands: every element is parsed with BCommand::DeserializeByteArray.
std::pair<std::vector<BCommand>, uint64_t> ByteArrayTupleToItemVector(const flstd::ByteArrayWrapper& bytes);

// Writes a list of elements (each a u32 little-endian length and its bytes) into one new byte array.
// Throws flstd::CException when an element or the whole list would not fit a parameter.
flstd::ByteArrayWrapper VectorToByteArray(const std::vector<flstd::ByteArrayWrapper>& elements);

}  // namespace ByteArrayHelper
}  // namespace flhelper
