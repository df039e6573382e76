#include "Application/Customization/BitmapHeader.h"

#include <array>
#include <cstring>

namespace flapplication {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// PNG limits both sides to 2^31 - 1.
constexpr uint32_t kPngMaximumSide = 0x7FFFFFFFu;

uint32_t ReadBigEndian32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

uint16_t ReadBigEndian16(const uint8_t* at) { return static_cast<uint16_t>((at[0] << 8) | at[1]); }

// Start-of-frame markers: C0..CF except DHT (C4), JPG (C8) and DAC (CC).
bool IsStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool IsStandalone(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

std::optional<BitmapHeader::PixelSize> BitmapHeader::ReadPixelSize(const uint8_t* data, std::size_t size) {
    if (data == nullptr) return std::nullopt;
    if (size >= kPngSignature.size() && std::memcmp(data, kPngSignature.data(), kPngSignature.size()) == 0) {
        return ReadPng(data, size);
    }
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return ReadJpeg(data, size);
    return std::nullopt;
}

std::optional<BitmapHeader::PixelSize> BitmapHeader::ReadPng(const uint8_t* data, std::size_t size) {
    // Signature, then the first chunk: length (13 for IHDR), type "IHDR", width, height.
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 4 + 4;
    if (size < kHeaderEnd) return std::nullopt;
    if (ReadBigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    const uint32_t width = ReadBigEndian32(data + 16);
    const uint32_t height = ReadBigEndian32(data + 20);
    if (width == 0 || height == 0 || width > kPngMaximumSide || height > kPngMaximumSide) return std::nullopt;
    return PixelSize{width, height};
}

std::optional<BitmapHeader::PixelSize> BitmapHeader::ReadJpeg(const uint8_t* data, std::size_t size) {
    std::size_t at = 2;  // after start-of-image
    while (at < size) {
        if (data[at] != 0xFF) return std::nullopt;
        // Any number of fill bytes may precede a marker.
        while (at < size && data[at] == 0xFF) ++at;
        if (at >= size) return std::nullopt;
        const uint8_t marker = data[at++];
        if (IsStandalone(marker)) continue;
        // Start of scan or end of image before any frame header: no size to be had.
        if (marker == 0xDA || marker == 0xD9 || marker == 0xD8 || marker == 0x00) return std::nullopt;
        if (size - at < 2) return std::nullopt;
        const uint16_t length = ReadBigEndian16(data + at);
        if (length < 2 || length > size - at) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 2 + 1 + 2 + 2) return std::nullopt;
            const uint16_t height = ReadBigEndian16(data + at + 3);
            const uint16_t width = ReadBigEndian16(data + at + 5);
            if (width == 0 || height == 0) return std::nullopt;
            return PixelSize{width, height};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace flapplication
