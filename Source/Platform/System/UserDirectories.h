#pragma once

#include <string>

namespace flplatform {

// The user's desktop and download folders as the desktop names them in "<home>/.config/user-dirs.dirs"
// (XDG_DESKTOP_DIR, XDG_DOWNLOAD_DIR, "$HOME/..." or absolute), else "<home>/Desktop" and
// "<home>/Downloads". Empty when the owner has no home directory.
class UserDirectories {
public:
    static std::string DesktopDirectory();
    static std::string DownloadDirectory();

    // The value of the key in the text of such a file ("$HOME" replaced by `home`); empty when the key is
    // missing or its value is neither "$HOME..." nor an absolute path. No I/O.
    static std::string ParseEntry(const std::string& text, const std::string& key, const std::string& home);
};

}  // namespace flplatform
