#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace flapplication {

// An image of the user interface by reference to its files: the first representation is the file itself,
// further ones are higher resolutions of it. The core neither reads nor decodes the files; the windows do.
class Image {
public:
    explicit Image(std::wstring path) { m_representations.push_back(std::move(path)); }

    // The image of the file at `path`, with the "@2x" sibling in the same folder ("logo.png" has
    // "logo@2x.png") as a second representation when that is a file too. Nothing when the path is missing,
    // empty or names no regular file.
    static std::optional<Image> ImageAtPath(const std::optional<std::wstring>& path);

    // "logo.png" -> "logo@2x.png", "/a/b/logo" -> "/a/b/logo@2x"; the folder is kept.
    static std::wstring HighResolutionSiblingPath(const std::wstring& path);

    void AddRepresentation(std::wstring path) { m_representations.push_back(std::move(path)); }
    // The files in order, the image's own first.
    const std::vector<std::wstring>& Representations() const { return m_representations; }

    friend bool operator==(const Image&, const Image&) = default;

private:
    std::vector<std::wstring> m_representations;
};

}  // namespace flapplication
