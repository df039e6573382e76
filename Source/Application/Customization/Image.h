#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace flapplication {

// An image of the user interface, either by reference to its files (the first representation is the file
// itself, further ones are higher resolutions of it) or holding the bytes of one bitmap file (PNG or JPEG)
// with the size it is shown at. The core neither decodes the files nor scales pixels; the windows do.
class Image {
public:
    explicit Image(std::wstring path) { m_representations.push_back(std::move(path)); }

    // An image holding the bitmap file's bytes, shown at width x height (in points); a zero width and height
    // take the bitmap's own pixel size. Nothing for empty bytes and for bytes that are no PNG or JPEG file
    // with a readable size.
    static std::optional<Image> ImageWithData(std::vector<uint8_t> bytes, double width = 0,
                                              double height = 0);

    // The image of the file at `path`, with the "@2x" sibling in the same folder ("logo.png" has
    // "logo@2x.png") as a second representation when that is a file too. Nothing when the path is missing,
    // empty or names no regular file.
    static std::optional<Image> ImageAtPath(const std::optional<std::wstring>& path);

    // "logo.png" -> "logo@2x.png", "/a/b/logo" -> "/a/b/logo@2x"; the folder is kept.
    static std::wstring HighResolutionSiblingPath(const std::wstring& path);

    void AddRepresentation(std::wstring path) { m_representations.push_back(std::move(path)); }
    // The files in order, the image's own first.
    const std::vector<std::wstring>& Representations() const { return m_representations; }

    // The bitmap file's bytes; empty for an image by reference to files.
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    // The size the image is shown at; 0 x 0 for an image by reference to files.
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    // The same image shown at another size (the pixels are scaled when drawn).
    Image ResizedToSize(double width, double height) const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    Image() = default;

    std::vector<std::wstring> m_representations;
    std::vector<uint8_t> m_bytes;
    double m_width = 0;
    double m_height = 0;
};

}  // namespace flapplication
