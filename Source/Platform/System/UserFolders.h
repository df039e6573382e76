#pragma once

#include <optional>
#include <string>

namespace flplatform {

// The user's desktop and download folders as the desktop names them in "<home>/.config/user-dirs.dirs"
// (XDG_DESKTOP_DIR, XDG_DOWNLOAD_DIR), else "<home>/Desktop" and "<home>/Downloads". The home directory is
// the process owner's (Paths), so tests point it at a temporary folder.
class UserFolders {
public:
    // Empty when the process owner has no home directory.
    static std::string DesktopDirectory();
    static std::string DownloadDirectory();

    // The folder a user-dirs.dirs text gives for `key`: the quoted value of the last line `KEY="..."`, with
    // a leading "$HOME" replaced by `home` and backslash escapes undone. Nothing when the key is missing or
    // its value is neither "$HOME..." nor an absolute path.
    static std::optional<std::string> ParseUserDirs(const std::string& text, const std::string& key,
                                                    const std::string& home);
};

}  // namespace flplatform
