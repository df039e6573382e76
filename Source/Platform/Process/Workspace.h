#pragma once

#include <string>

namespace flplatform {

// Opens files, folders and addresses with the desktop's default handler. Every open starts "xdg-open"
// with the address as its single argument through CommandRunner (never a shell), so tests see the
// argument vector on the runner's hook.
class Workspace {
public:
    // The file URL of a path: "file://" followed by the absolute path with every byte outside the
    // characters allowed in a URL path percent-encoded ("/tmp/a b.txt" -> "file:///tmp/a%20b.txt"). A
    // relative path is taken against the current folder; an existing folder gets a trailing "/". An empty
    // path gives an empty text.
    static std::string FileUrlForPath(const std::string& path);
    // The same for a path taken as it is (no look-up on disk, no trailing "/" added).
    static std::string FileUrlForAbsolutePath(const std::string& path);
    // The file URL of the folder that holds the path, ending in "/" ("/tmp/x/a.txt" -> "file:///tmp/x/").
    static std::string FileUrlForParentFolder(const std::string& path);

    // Trims white space at both ends of the address and starts {"xdg-open", address} without waiting.
    // Returns whether the opener started; an empty address starts nothing.
    static bool OpenUrl(const std::string& url);
    // OpenUrl of FileUrlForPath(path).
    static bool OpenPath(const std::string& path);
    // OpenUrl of FileUrlForParentFolder(path).
    static bool OpenParentFolder(const std::string& path);
};

}  // namespace flplatform
