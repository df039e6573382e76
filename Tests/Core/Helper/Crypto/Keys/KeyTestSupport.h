#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace keytest {

using Bytes = std::vector<uint8_t>;

inline flstd::ByteArrayWrapper ToWrapper(const Bytes& bytes) {
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

inline Bytes ToBytes(const flstd::ByteArrayWrapper& value) {
    if (value.IsEmpty()) return {};
    return Bytes(value.GetData(), value.GetData() + value.GetLength());
}

// A packed key: the 8-byte little-endian header with the given fields, then `data`.
inline Bytes PackedKey(uint16_t type, uint16_t flags, const Bytes& data) {
    const auto length = static_cast<uint16_t>(data.size());
    Bytes packed = {8,
                    0,
                    static_cast<uint8_t>(length),
                    static_cast<uint8_t>(length >> 8),
                    static_cast<uint8_t>(flags),
                    static_cast<uint8_t>(flags >> 8),
                    static_cast<uint8_t>(type),
                    static_cast<uint8_t>(type >> 8)};
    packed.insert(packed.end(), data.begin(), data.end());
    return packed;
}

inline Bytes Sequence(size_t length, uint8_t first = 1) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

struct Failure {
    std::string message;
    int code = -1;
};

// The message and code of the CryptoException the function throws (code -1 when it throws none).
inline Failure FailureOf(const std::function<void()>& function) {
    try {
        function();
    } catch (const flencrypt::CryptoException& error) {
        return {error.what(), static_cast<int>(error.GetErrorCode())};
    }
    return {"", -1};
}

}  // namespace keytest
