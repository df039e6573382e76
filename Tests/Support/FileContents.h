#pragma once

#include <string>

namespace fltest {

// Small file helpers for tests that set up and check files byte for byte.
class FileContents {
public:
    // Writes `content` as the whole file (created or truncated).
    static void Write(const std::string& path, const std::string& content);
    // The whole file; empty when it cannot be read.
    static std::string Read(const std::string& path);
    // Whether anything stands at `path`, a dangling symbolic link included.
    static bool EntryExists(const std::string& path);
};

}  // namespace fltest
