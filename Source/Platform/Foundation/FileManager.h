#pragma once

#include <optional>
#include <string>

namespace flplatform {

// File-system queries that go beyond the standard library.
class FileManager {
public:
    // The value of the file's extended attribute of this name (kept in the "user." namespace), as raw
    // bytes; std::nullopt when the file, or the attribute on it, does not exist or cannot be read. A name or
    // path holding a NUL character names nothing and gives std::nullopt.
    static std::optional<std::string> extendedAttributeForName(const std::string& name,
                                                               const std::string& path);
};

}  // namespace flplatform
