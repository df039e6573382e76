#include "Platform/Foundation/FileManager.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>

namespace flplatform {
namespace {

constexpr char kUserNamespace[] = "user.";
// The value may change between asking for its size and reading it; give up after a few rounds.
constexpr int kMaxReadAttempts = 4;

}  // namespace

std::optional<std::string> FileManager::extendedAttributeForName(const std::string& name,
                                                                 const std::string& path) {
    // The system calls take C strings: a NUL inside would silently name another attribute or file.
    if (name.empty() || name.find('\0') != std::string::npos || path.empty() ||
        path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const std::string attribute = kUserNamespace + name;
    for (int attempt = 0; attempt < kMaxReadAttempts; ++attempt) {
        const ssize_t size = getxattr(path.c_str(), attribute.c_str(), nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<size_t>(size), '\0');
        if (size == 0) return value;
        const ssize_t read = getxattr(path.c_str(), attribute.c_str(), value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<size_t>(read));
            return value;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace flplatform
