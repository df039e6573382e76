#include "Core/Helper/Command/ElementCodecs.h"

#include <cstring>

#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {

namespace {

flstd::ByteArrayWrapper FromBytes(const uint8_t* data, uint64_t length) {
    return flstd::ByteArrayWrapper(data, length);
}

}  // namespace

flstd::ByteArrayWrapper SerializeInteger8(uint8_t value) { return FromBytes(&value, 1); }

flstd::ByteArrayWrapper SerializeInteger32(uint32_t value) {
    uint8_t b[4];
    bytes::StoreUInt32(b, value);
    return FromBytes(b, sizeof b);
}

flstd::ByteArrayWrapper SerializeInteger32Signed(int32_t value) {
    return SerializeInteger32(static_cast<uint32_t>(value));
}

flstd::ByteArrayWrapper SerializeInteger64(uint64_t value) {
    uint8_t b[8];
    bytes::StoreUInt64(b, value);
    return FromBytes(b, sizeof b);
}

flstd::ByteArrayWrapper SerializeUuid(const boost::uuids::uuid& value) { return FromBytes(value.data, 16); }

flstd::ByteArrayWrapper SerializeString(const std::string& text) {
    return FromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

flstd::ByteArrayWrapper SerializeWideStringUtf16(const std::wstring& text, bool withTerminator) {
    const std::u16string units = flstd::WideToUtf16(text);
    const uint64_t length = 2 * static_cast<uint64_t>(units.size()) + (withTerminator ? 2 : 0);
    if (length == 0) return {};
    flstd::ByteArrayWrapper out(length);  // zero-filled, so the terminator is already there
    uint8_t* d = out.GetData();
    for (size_t i = 0; i < units.size(); ++i) bytes::StoreUInt16(d + 2 * i, static_cast<uint16_t>(units[i]));
    return out;
}

uint8_t DeserializeInteger8(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.GetLength() != 1 || bytes.GetData() == nullptr) {
        throw flstd::CException("DeserializeInteger8(): buffer size does not fit");
    }
    return bytes.GetData()[0];
}

uint32_t DeserializeInteger(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.GetLength() != 4 || bytes.GetData() == nullptr) {
        throw flstd::CException("DeserializeInteger(): buffer size does not fit");
    }
    return bytes::LoadUInt32(bytes.GetData());
}

int32_t DeserializeIntegerSigned(const flstd::ByteArrayWrapper& bytes) {
    return static_cast<int32_t>(DeserializeInteger(bytes));
}

boost::uuids::uuid DeserializeUUID(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.GetLength() < 16 || bytes.GetData() == nullptr) {
        throw flstd::CException("DeserializeUUID(): buffer size does not fit");
    }
    boost::uuids::uuid value{};
    std::memcpy(value.data, bytes.GetData(), 16);
    return value;
}

std::string DeserializeString(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) return {};
    return std::string(reinterpret_cast<const char*>(bytes.GetData()),
                       static_cast<size_t>(bytes.GetLength()));
}

std::wstring DeserializeUtf16ToWide(const flstd::ByteArrayWrapper& bytes) {
    return DeserializeUtf16Buffer(bytes.GetData(), bytes.GetLength());
}

std::wstring DeserializeUtf16Buffer(const uint8_t* data, uint64_t length) {
    std::wstring text;
    if (data == nullptr) return text;
    const uint64_t units = length / 2;
    text.reserve(static_cast<size_t>(units));
    for (uint64_t i = 0; i < units; ++i) {
        const uint16_t unit = bytes::LoadUInt16(data + 2 * i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate counts only together with the low surrogate that must follow it.
            if (i + 1 < units) {
                const uint16_t low = bytes::LoadUInt16(data + 2 * (i + 1));
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                    ++i;
                }
            }
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) continue;  // unpaired low surrogate
        text.push_back(static_cast<wchar_t>(unit));
    }
    return text;
}

}  // namespace flhelper
