#include "Application/Customization/Image.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "Application/Customization/BitmapHeader.h"

namespace flapplication {

namespace {

bool IsRegularFile(const std::wstring& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace

std::optional<Image> Image::ImageAtPath(const std::optional<std::wstring>& path) {
    if (!path || path->empty() || !IsRegularFile(*path)) return std::nullopt;
    Image image(*path);
    const std::wstring sibling = HighResolutionSiblingPath(*path);
    if (IsRegularFile(sibling)) image.AddRepresentation(sibling);
    return image;
}

std::optional<Image> Image::ImageWithData(std::vector<uint8_t> bytes, double width, double height) {
    if (bytes.empty()) return std::nullopt;
    const auto pixels = BitmapHeader::ReadPixelSize(bytes.data(), bytes.size());
    if (!pixels) return std::nullopt;
    Image image;
    image.m_bytes = std::move(bytes);
    const bool ownSize = width == 0 && height == 0;
    image.m_width = ownSize ? pixels->width : width;
    image.m_height = ownSize ? pixels->height : height;
    return image;
}

Image Image::ResizedToSize(double width, double height) const {
    Image resized = *this;
    resized.m_width = width;
    resized.m_height = height;
    return resized;
}

std::wstring Image::HighResolutionSiblingPath(const std::wstring& path) {
    const std::filesystem::path file(path);
    std::filesystem::path sibling = file.parent_path();
    sibling /= file.stem().wstring() + L"@2x" + file.extension().wstring();
    return sibling.wstring();
}

}  // namespace flapplication
