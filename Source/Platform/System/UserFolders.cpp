#include "Platform/System/UserFolders.h"

#include <sstream>

#include "Platform/Files/FileReader.h"
#include "Platform/System/Paths.h"

namespace flplatform {
namespace {

constexpr size_t MaxUserDirsSize = 64 * 1024;

std::string FolderFor(const char* key, const char* fallbackName) {
    const std::optional<std::string> home = Paths::HomeDirectory();
    if (!home || home->empty()) return {};
    FileReadOptions options;
    options.maxSize = MaxUserDirsSize;
    options.followSymbolicLink = true;  // a configuration folder kept elsewhere is the user's own choice
    const FileReadResult read = FileReader::Read(*home + "/.config/user-dirs.dirs", options);
    if (read.status == FileStatus::Ok) {
        if (std::optional<std::string> folder = UserFolders::ParseUserDirs(read.content, key, *home))
            return *folder;
    }
    return *home + "/" + fallbackName;
}

}  // namespace

std::string UserFolders::DesktopDirectory() { return FolderFor("XDG_DESKTOP_DIR", "Desktop"); }

std::string UserFolders::DownloadDirectory() { return FolderFor("XDG_DOWNLOAD_DIR", "Downloads"); }

std::optional<std::string> UserFolders::ParseUserDirs(const std::string& text, const std::string& key,
                                                      const std::string& home) {
    std::optional<std::string> found;
    std::istringstream lines(text);
    std::string line;
    const std::string prefix = key + "=\"";
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
        std::string value;
        bool closed = false;
        for (size_t i = start + prefix.size(); i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value.push_back(line[++i]);
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value.push_back(line[i]);
            }
        }
        if (!closed) continue;
        static const std::string homeVariable = "$HOME";
        if (value.compare(0, homeVariable.size(), homeVariable) == 0 &&
            (value.size() == homeVariable.size() || value[homeVariable.size()] == '/')) {
            found = home + value.substr(homeVariable.size());
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }
    }
    return found;
}

}  // namespace flplatform
