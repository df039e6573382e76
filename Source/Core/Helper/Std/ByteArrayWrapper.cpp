#include "Core/Helper/Std/ByteArrayWrapper.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/NumberConversion.h"

namespace flstd {

namespace {

constexpr uint64_t MaxPrintedBytes = 32;

// Buffers larger than the address space could hold cannot be allocated; say so before the size
// computation of the allocator can wrap.
void CheckAllocatable(uint64_t length) {
    if (length > static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
        throw std::bad_alloc();
    }
}

std::shared_ptr<uint8_t[]> NewZeroedBuffer(uint64_t length) {
    CheckAllocatable(length);
    return std::make_shared<uint8_t[]>(static_cast<size_t>(length));
}

std::shared_ptr<uint8_t[]> NewCopiedBuffer(const uint8_t* data, uint64_t length) {
    CheckAllocatable(length);
    std::shared_ptr<uint8_t[]> buffer =
        std::make_shared_for_overwrite<uint8_t[]>(static_cast<size_t>(length));
    std::memcpy(buffer.get(), data, static_cast<size_t>(length));
    return buffer;
}

}  // namespace

ByteArrayWrapper::ByteArrayWrapper(uint64_t length) {
    if (length > 0) {
        m_buffer = NewZeroedBuffer(length);
        m_length = length;
    }
}

ByteArrayWrapper::ByteArrayWrapper(const uint8_t* data, uint64_t length) {
    if (data != nullptr && length > 0) {
        m_buffer = NewCopiedBuffer(data, length);
        m_length = length;
    }
}

ByteArrayWrapper::ByteArrayWrapper(ByteArrayWrapper&& other) noexcept
    : m_length(std::exchange(other.m_length, 0)), m_buffer(std::move(other.m_buffer)) {}

ByteArrayWrapper& ByteArrayWrapper::operator=(ByteArrayWrapper&& other) noexcept {
    if (this != &other) {
        m_length = std::exchange(other.m_length, 0);
        m_buffer = std::move(other.m_buffer);
    }
    return *this;
}

ByteArrayWrapper ByteArrayWrapper::FromByteArrayTuple(const ByteArrayTuple& tuple, bool copyBytes) {
    if (tuple.first == 0 || !tuple.second) {
        return ByteArrayWrapper();
    }
    if (copyBytes) {
        return ByteArrayWrapper(tuple.second.get(), tuple.first);
    }
    ByteArrayWrapper result;
    result.m_length = tuple.first;
    result.m_buffer = tuple.second;
    return result;
}

ByteArrayWrapper ByteArrayWrapper::Concatenate(const ByteArrayWrapper& a, const ByteArrayWrapper& b) {
    const uint64_t lengthA = a.IsEmpty() ? 0 : a.m_length;
    const uint64_t lengthB = b.IsEmpty() ? 0 : b.m_length;
    if (lengthA > std::numeric_limits<uint64_t>::max() - lengthB) {
        throw CException("ByteArrayWrapper::Concatenate(): combined length overflows 64 bits");
    }
    const uint64_t total = lengthA + lengthB;
    ByteArrayWrapper result;
    if (total == 0) {
        return result;
    }
    CheckAllocatable(total);
    result.m_buffer = std::make_shared_for_overwrite<uint8_t[]>(static_cast<size_t>(total));
    result.m_length = total;
    if (lengthA > 0) {
        std::memcpy(result.m_buffer.get(), a.m_buffer.get(), static_cast<size_t>(lengthA));
    }
    if (lengthB > 0) {
        std::memcpy(result.m_buffer.get() + lengthA, b.m_buffer.get(), static_cast<size_t>(lengthB));
    }
    return result;
}

void ByteArrayWrapper::Allocate(uint64_t length) { *this = ByteArrayWrapper(length); }

void ByteArrayWrapper::Assign(const ByteArrayWrapper& other, bool copyBytes) {
    if (copyBytes) {
        *this = other.DeepCopy();
    } else {
        *this = other;
    }
}

void ByteArrayWrapper::Clear() noexcept {
    m_length = 0;
    m_buffer.reset();
}

ByteArrayWrapper ByteArrayWrapper::DeepCopy() const {
    if (IsEmpty()) {
        return ByteArrayWrapper();
    }
    return ByteArrayWrapper(m_buffer.get(), m_length);
}

ByteArrayTuple ByteArrayWrapper::ToByteArrayTuple(bool copyBytes) const {
    if (IsEmpty()) {
        return ByteArrayTuple(0, nullptr);
    }
    if (copyBytes) {
        return ByteArrayTuple(m_length, NewCopiedBuffer(m_buffer.get(), m_length));
    }
    return ByteArrayTuple(m_length, m_buffer);
}

bool ByteArrayWrapper::IsEmpty() const noexcept { return m_length == 0 || !m_buffer; }

std::wstring ByteArrayWrapper::Print() const {
    const uint64_t length = IsEmpty() ? 0 : m_length;
    if (length > MaxPrintedBytes) {
        return L"{" + std::to_wstring(length) + L" bytes}";
    }
    std::wstring text;
    text.reserve(2 + 2 * length);
    text.push_back(L'{');
    for (uint64_t i = 0; i < length; ++i) {
        AppendHexByte(text, m_buffer[i]);
    }
    text.push_back(L'}');
    return text;
}

bool operator==(const ByteArrayWrapper& a, const ByteArrayWrapper& b) noexcept {
    const uint64_t lengthA = a.IsEmpty() ? 0 : a.m_length;
    const uint64_t lengthB = b.IsEmpty() ? 0 : b.m_length;
    if (lengthA != lengthB) {
        return false;
    }
    if (lengthA == 0 || a.m_buffer == b.m_buffer) {
        return true;
    }
    return std::memcmp(a.m_buffer.get(), b.m_buffer.get(), static_cast<size_t>(lengthA)) == 0;
}

std::strong_ordering operator<=>(const ByteArrayWrapper& a, const ByteArrayWrapper& b) noexcept {
    const uint64_t lengthA = a.IsEmpty() ? 0 : a.m_length;
    const uint64_t lengthB = b.IsEmpty() ? 0 : b.m_length;
    const uint64_t common = lengthA < lengthB ? lengthA : lengthB;
    if (common > 0 && a.m_buffer != b.m_buffer) {
        const int cmp = std::memcmp(a.m_buffer.get(), b.m_buffer.get(), static_cast<size_t>(common));
        if (cmp != 0) {
            return cmp < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
        }
    }
    return lengthA <=> lengthB;
}

ByteArrayWrapper operator+(const ByteArrayWrapper& a, const ByteArrayWrapper& b) {
    return ByteArrayWrapper::Concatenate(a, b);
}

}  // namespace flstd
