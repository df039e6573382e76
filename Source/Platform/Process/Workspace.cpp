#include "Platform/Process/Workspace.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "Platform/Process/CommandRunner.h"

namespace flplatform {
namespace {

// The characters a URL path carries as they are; everything else is percent-encoded.
bool IsPathCharacter(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    static constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/";
    return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string PercentEncodePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsPathCharacter(c)) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 0x0F]);
        }
    }
    return encoded;
}

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? "/" + path : absolute.string();
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string Workspace::FileUrlForPath(const std::string& path) {
    if (path.empty()) return {};
    std::string absolute = AbsolutePath(path);
    if (absolute.back() != '/') {
        std::error_code error;
        if (std::filesystem::is_directory(absolute, error)) absolute.push_back('/');
    }
    return "file://" + PercentEncodePath(absolute);
}

std::string Workspace::FileUrlForAbsolutePath(const std::string& path) {
    return "file://" + PercentEncodePath(path);
}

std::string Workspace::FileUrlForParentFolder(const std::string& path) {
    if (path.empty()) return {};
    std::string absolute = AbsolutePath(path);
    // Drop trailing separators, then the last component; what stays ends in "/".
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    const std::size_t slash = absolute.rfind('/');
    absolute.erase(slash == std::string::npos ? 0 : slash + 1);
    if (absolute.empty()) absolute = "/";
    return "file://" + PercentEncodePath(absolute);
}

bool Workspace::OpenUrl(const std::string& url) {
    std::size_t begin = 0;
    std::size_t end = url.size();
    while (begin < end && IsWhiteSpace(url[begin])) ++begin;
    while (end > begin && IsWhiteSpace(url[end - 1])) --end;
    if (begin == end) return false;
    return CommandRunner::Start({"xdg-open", url.substr(begin, end - begin)}).started;
}

bool Workspace::OpenPath(const std::string& path) { return OpenUrl(FileUrlForPath(path)); }

bool Workspace::OpenParentFolder(const std::string& path) { return OpenUrl(FileUrlForParentFolder(path)); }

}  // namespace flplatform
