#pragma once

#include <cstdint>

namespace flasiolib {

// The header fields of one received frame, as the stream parser hands them out with the command. A V1
// frame fills only magic (17 24), type and length; the other fields stay 0.
struct CCommandHeaderView {
    uint8_t magic[2] = {0, 0};  // the frame's first two bytes
    uint16_t type = 0;
    uint32_t length = 0;
    uint32_t commandNumber = 0;  // V2 only
    uint32_t ackNumber = 0;      // V2 only
    uint32_t flags = 0;          // V2 only
    uint32_t headerSize = 0;     // V2 only: the offset of the payload

    // The magic as the little-endian number of the wire (0x2417 for V1, 0x3011 for V2).
    uint16_t GetMagic() const { return static_cast<uint16_t>(magic[0] | (magic[1] << 8)); }
    bool IsV2() const { return GetMagic() == 0x3011; }
};

static_assert(sizeof(CCommandHeaderView) == 24, "the header view is 24 bytes");

}  // namespace flasiolib
