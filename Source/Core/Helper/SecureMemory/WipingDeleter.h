#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The deleter of a byte-array buffer that holds a secret: zeroes the buffer, then frees it. Since the
// buffer of a flstd::ByteArrayWrapper is shared by every copy, the secret is wiped exactly when its last
// holder lets go of it, and never while another holder still reads it.
class WipingDeleter {
public:
    explicit WipingDeleter(std::size_t length) noexcept : m_length(length) {}

    void operator()(uint8_t* bytes) const noexcept;

    std::size_t GetLength() const noexcept { return m_length; }

private:
    std::size_t m_length;
};

// A new zeroed buffer of `length` bytes that is wiped on release (the empty value for 0).
flstd::ByteArrayWrapper MakeWipedByteArray(uint64_t length);
// A copy of `length` bytes at `data` in a buffer that is wiped on release (the empty value for 0 or a null
// pointer).
flstd::ByteArrayWrapper MakeWipedByteArray(const uint8_t* data, uint64_t length);
flstd::ByteArrayWrapper MakeWipedCopy(const flstd::ByteArrayWrapper& bytes);
// The value itself when its buffer is already wiped on release (sharing it), otherwise a wiped copy.
flstd::ByteArrayWrapper EnsureWipedOnRelease(const flstd::ByteArrayWrapper& bytes);

// True when the value's buffer is wiped on release; false for the empty value.
bool IsWipedOnRelease(const flstd::ByteArrayWrapper& bytes) noexcept;

}  // namespace flhelper
