#include "Application/Customization/Image.h"

#include <filesystem>
#include <system_error>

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

std::wstring Image::HighResolutionSiblingPath(const std::wstring& path) {
    const std::filesystem::path file(path);
    std::filesystem::path sibling = file.parent_path();
    sibling /= file.stem().wstring() + L"@2x" + file.extension().wstring();
    return sibling.wstring();
}

}  // namespace flapplication
