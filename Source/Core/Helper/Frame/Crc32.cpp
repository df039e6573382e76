#include "Core/Helper/Frame/Crc32.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace flhelper {

namespace {

constexpr uint32_t kCastagnoliReflected = 0x82F63B78u;

constexpr std::array<uint32_t, 256> MakeCrc32cTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t crc = n;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ kCastagnoliReflected : crc >> 1;
        table[n] = crc;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrc32cTable = MakeCrc32cTable();

}  // namespace

uint32_t ComputeCrc32(const uint8_t* bytes, uint64_t length) {
    if (bytes == nullptr || length == 0) return 0;
    // zlib takes the length as uInt in crc32(); feed it in pieces that fit.
    uLong crc = crc32(0L, Z_NULL, 0);
    constexpr uint64_t kMaxPiece = std::numeric_limits<uInt>::max();
    while (length > 0) {
        const uint64_t piece = length < kMaxPiece ? length : kMaxPiece;
        crc = crc32(crc, bytes, static_cast<uInt>(piece));
        bytes += piece;
        length -= piece;
    }
    return static_cast<uint32_t>(crc);
}

uint32_t ComputeCrc32Variant(const uint8_t* bytes, uint64_t length) {
    if (bytes == nullptr || length == 0) return 0;
    uint32_t crc = 0xFFFFFFFFu;
    for (uint64_t i = 0; i < length; ++i) crc = kCrc32cTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace flhelper
