#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

// Codecs of single values as byte arrays: the elements of the parameter lists of a BCommand. Integers are
// little-endian. The fixed-size readers throw flstd::CException unless the element has exactly their size
// (the UUID reader takes the first 16 bytes of 16 or more).
namespace flhelper {

flstd::ByteArrayWrapper SerializeInteger8(uint8_t value);
flstd::ByteArrayWrapper SerializeInteger32(uint32_t value);
flstd::ByteArrayWrapper SerializeInteger32Signed(int32_t value);
flstd::ByteArrayWrapper SerializeInteger64(uint64_t value);
flstd::ByteArrayWrapper SerializeUuid(const boost::uuids::uuid& value);
// The narrow text's bytes, no terminator.
flstd::ByteArrayWrapper SerializeString(const std::string& text);
// UTF-16LE code units, followed by a 2-byte zero when `withTerminator` is set. Values that are no Unicode
// scalar value are skipped.
flstd::ByteArrayWrapper SerializeWideStringUtf16(const std::wstring& text, bool withTerminator);

// Throws "DeserializeInteger8(): buffer size does not fit" unless exactly 1 byte.
uint8_t DeserializeInteger8(const flstd::ByteArrayWrapper& bytes);
// Throw "DeserializeInteger(): buffer size does not fit" unless exactly 4 bytes.
uint32_t DeserializeInteger(const flstd::ByteArrayWrapper& bytes);
int32_t DeserializeIntegerSigned(const flstd::ByteArrayWrapper& bytes);
// Throws "DeserializeUUID(): buffer size does not fit" below 16 bytes.
boost::uuids::uuid DeserializeUUID(const flstd::ByteArrayWrapper& bytes);
// The bytes as a narrow text.
std::string DeserializeString(const flstd::ByteArrayWrapper& bytes);
// UTF-16LE code units (no terminator expected; an odd last byte is ignored) as wide text. Unpaired
// surrogates are skipped.
std::wstring DeserializeUtf16ToWide(const flstd::ByteArrayWrapper& bytes);
std::wstring DeserializeUtf16Buffer(const uint8_t* bytes, uint64_t length);

// Little-endian helpers shared by the container and its codecs.
namespace bytes {

inline void StoreUInt16(uint8_t* out, uint16_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreUInt32(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void StoreUInt64(uint8_t* out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint16_t LoadUInt16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }
inline uint32_t LoadUInt32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
           (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
}
inline uint64_t LoadUInt64(const uint8_t* in) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | in[i];
    return v;
}

}  // namespace bytes

}  // namespace flhelper
