#include "Platform/System/UserDirectories.h"

#include <fstream>
#include <sstream>

#include "Platform/System/Paths.h"

namespace flplatform {
namespace {

// The file holds a handful of lines; anything past this is not read.
constexpr std::size_t kMaxFileSize = 64 * 1024;

std::string Directory(const std::string& key, const std::string& fallbackName) {
    const auto home = Paths::HomeDirectory();
    if (!home || home->empty()) return {};
    std::ifstream in(*home + "/.config/user-dirs.dirs");
    std::string text;
    if (in) {
        text.resize(kMaxFileSize);
        in.read(text.data(), static_cast<std::streamsize>(kMaxFileSize));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    const std::string configured = UserDirectories::ParseEntry(text, key, *home);
    return configured.empty() ? *home + "/" + fallbackName : configured;
}

}  // namespace

std::string UserDirectories::DesktopDirectory() { return Directory("XDG_DESKTOP_DIR", "Desktop"); }

std::string UserDirectories::DownloadDirectory() { return Directory("XDG_DOWNLOAD_DIR", "Downloads"); }

std::string UserDirectories::ParseEntry(const std::string& text, const std::string& key,
                                        const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.empty() || value.front() != '=') continue;
        value.erase(0, 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            const std::string rest = value.substr(5);
            if (!rest.empty() && rest.front() != '/') return {};
            return home + rest;
        }
        return !value.empty() && value.front() == '/' ? value : std::string();
    }
    return {};
}

}  // namespace flplatform
