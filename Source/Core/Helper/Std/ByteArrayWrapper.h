#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"

namespace flstd {

// The program's byte array: a 64-bit length and a shared, reference-counted buffer. Copies share the
// buffer; DeepCopy and the copying conversions make a new one. An empty value has length 0 and no buffer.
class ByteArrayWrapper {
public:
    // The empty value.
    ByteArrayWrapper() = default;
    // A new zeroed buffer of `length` bytes (the empty value for 0).
    explicit ByteArrayWrapper(uint64_t length);
    // A new buffer holding a copy of `length` bytes at `data` (the empty value for 0 or a null pointer).
    ByteArrayWrapper(const uint8_t* data, uint64_t length);

    ByteArrayWrapper(const ByteArrayWrapper&) = default;
    ByteArrayWrapper(ByteArrayWrapper&&) noexcept;
    ByteArrayWrapper& operator=(const ByteArrayWrapper&) = default;
    ByteArrayWrapper& operator=(ByteArrayWrapper&&) noexcept;
    ~ByteArrayWrapper() = default;

    // The byte array of a tuple, sharing its buffer or copying the bytes (`copyBytes`). A tuple without a
    // buffer gives the empty value.
    static ByteArrayWrapper FromByteArrayTuple(const ByteArrayTuple& tuple, bool copyBytes = false);

    // a followed by b, in a new buffer. Throws flstd::CException when the combined length overflows
    // 64 bits.
    static ByteArrayWrapper Concatenate(const ByteArrayWrapper& a, const ByteArrayWrapper& b);

    // Replaces the value by a new zeroed buffer of `length` bytes (the empty value for 0).
    void Allocate(uint64_t length);
    // Replaces the value by `other`, sharing its buffer or copying the bytes (`copyBytes`).
    void Assign(const ByteArrayWrapper& other, bool copyBytes);
    // Length 0, no buffer.
    void Clear() noexcept;

    // A new buffer with the same bytes.
    ByteArrayWrapper DeepCopy() const;

    // The tuple form, sharing the buffer or copying the bytes (`copyBytes`).
    ByteArrayTuple ToByteArrayTuple(bool copyBytes = false) const;

    // True when the length is 0 or no buffer is held.
    bool IsEmpty() const noexcept;

    uint64_t GetLength() const noexcept { return m_length; }
    // The bytes (null for the empty value). Writable: the buffer is shared with every copy.
    uint8_t* GetData() const noexcept { return m_buffer.get(); }
    const std::shared_ptr<uint8_t[]>& GetBuffer() const noexcept { return m_buffer; }

    // "{01ab}" (lower-case hex, no separators) up to 32 bytes; above that "{33 bytes}".
    std::wstring Print() const;

    // Same length and same bytes.
    friend bool operator==(const ByteArrayWrapper& a, const ByteArrayWrapper& b) noexcept;
    // Byte-wise over the shorter length; when one is a prefix of the other, the shorter comes first.
    friend std::strong_ordering operator<=>(const ByteArrayWrapper& a, const ByteArrayWrapper& b) noexcept;

private:
    uint64_t m_length = 0;
    std::shared_ptr<uint8_t[]> m_buffer;
};

// a followed by b (see ByteArrayWrapper::Concatenate).
ByteArrayWrapper operator+(const ByteArrayWrapper& a, const ByteArrayWrapper& b);

}  // namespace flstd
