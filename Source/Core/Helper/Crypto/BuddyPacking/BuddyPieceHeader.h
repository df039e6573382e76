#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace flhelper {

// The 24-byte block in front of every buddy piece. Its fields are filled and read by the senders of buddy
// commands; the packer only copies it in front of each piece:
//
//     0      u8   leading byte
//     1..3        zero
//     4..19       16-byte value
//     20..23 u32  number, little-endian
struct BuddyPieceHeader {
    static constexpr size_t Size = 24;

    uint8_t leadingByte = 0;
    std::array<uint8_t, 16> value{};
    uint32_t number = 0;

    // The 24 bytes above.
    std::array<uint8_t, Size> ToBytes() const;
};

}  // namespace flhelper
