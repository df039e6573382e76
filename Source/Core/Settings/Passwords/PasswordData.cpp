#include "Core/Settings/Passwords/PasswordData.h"

#include <cstring>
#include <limits>
#include <utility>

#include "Core/Helper/Std/CSerializationException.h"

namespace flclientbase {

namespace {

constexpr uint64_t LengthFieldSize = 4;

void WriteLength(uint8_t* out, uint32_t length) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(length >> (8 * i));
}

// Reads one part at `offset`, advancing it.
flstd::ByteArrayWrapper ReadPart(const uint8_t* data, uint64_t size, uint64_t& offset) {
    if (size - offset < LengthFieldSize) {
        throw flstd::CSerializationException("PasswordData::Deserialize: data ends before a length");
    }
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(data[offset + i]) << (8 * i);
    offset += LengthFieldSize;
    if (length == 0) throw flstd::CSerializationException("PasswordData::Deserialize: empty part");
    if (size - offset < length) {
        throw flstd::CSerializationException("PasswordData::Deserialize: length does not match the data");
    }
    flstd::ByteArrayWrapper part(data + offset, length);
    offset += length;
    return part;
}

}  // namespace

PasswordData::PasswordData(flstd::ByteArrayWrapper first, flstd::ByteArrayWrapper second)
    : m_first(std::move(first)), m_second(std::move(second)) {}

bool PasswordData::IsComplete() const noexcept { return !m_first.IsEmpty() && !m_second.IsEmpty(); }

flstd::ByteArrayWrapper PasswordData::Serialize() const {
    if (!IsComplete()) throw flstd::CSerializationException("PasswordData::Serialize: empty part");
    constexpr uint64_t maxPart = std::numeric_limits<uint32_t>::max();
    if (m_first.GetLength() > maxPart || m_second.GetLength() > maxPart) {
        throw flstd::CSerializationException("PasswordData::Serialize: part too long");
    }
    flstd::ByteArrayWrapper out(2 * LengthFieldSize + m_first.GetLength() + m_second.GetLength());
    uint8_t* cursor = out.GetData();
    for (const flstd::ByteArrayWrapper* part : {&m_first, &m_second}) {
        WriteLength(cursor, static_cast<uint32_t>(part->GetLength()));
        cursor += LengthFieldSize;
        std::memcpy(cursor, part->GetData(), part->GetLength());
        cursor += part->GetLength();
    }
    return out;
}

PasswordData PasswordData::Deserialize(const flstd::ByteArrayWrapper& bytes) {
    const uint8_t* data = bytes.GetData();
    const uint64_t size = data != nullptr ? bytes.GetLength() : 0;
    uint64_t offset = 0;
    flstd::ByteArrayWrapper first = ReadPart(data, size, offset);
    flstd::ByteArrayWrapper second = ReadPart(data, size, offset);
    if (offset != size) {
        throw flstd::CSerializationException("PasswordData::Deserialize: length does not match the data");
    }
    return PasswordData(std::move(first), std::move(second));
}

PasswordData PasswordData::Deserialize(const flstd::ByteArrayTuple& bytes) {
    return Deserialize(flstd::ByteArrayWrapper::FromByteArrayTuple(bytes));
}

}  // namespace flclientbase
