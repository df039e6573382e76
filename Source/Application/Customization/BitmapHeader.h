#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace flapplication {

// Reads the pixel size of a bitmap file from its header, without decoding it: PNG (the IHDR chunk that
// follows the signature) and JPEG (the first start-of-frame segment). Every read is bounds-checked.
class BitmapHeader {
public:
    struct PixelSize {
        uint32_t width = 0;
        uint32_t height = 0;
        bool operator==(const PixelSize&) const = default;
    };

    // The size, or nothing for other formats, truncated or malformed headers and a zero width or height.
    static std::optional<PixelSize> ReadPixelSize(const uint8_t* data, std::size_t size);

private:
    static std::optional<PixelSize> ReadPng(const uint8_t* data, std::size_t size);
    static std::optional<PixelSize> ReadJpeg(const uint8_t* data, std::size_t size);
};

}  // namespace flapplication
