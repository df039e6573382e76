#pragma once

#include <cstdint>
#include <vector>

namespace fltest {

// The start of a PNG file of the given pixel size: signature and IHDR chunk (with a zero CRC; the header
// reader does not check it), then a few bytes standing for the rest.
inline std::vector<uint8_t> PngBytes(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// A JPEG file's start: start-of-image, an APP0 segment, then a baseline start-of-frame of the pixel size.
inline std::vector<uint8_t> JpegBytes(uint16_t width, uint16_t height, uint8_t frameMarker = 0xC0) {
    std::vector<uint8_t> bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'};
    bytes.insert(bytes.end(), {0xFF, frameMarker, 0x00, 0x0B, 8, static_cast<uint8_t>(height >> 8),
                               static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8),
                               static_cast<uint8_t>(width), 1, 1, 0x11, 0});
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

}  // namespace fltest
