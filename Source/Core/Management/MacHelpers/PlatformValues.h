#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Platform values and actions of the core. Identifier and memory size are fixed values that peers and
// the compression choice rely on.

namespace flmachelpers {

// The platform identifier the core sends and compares: 2.
int GetPlatformTypeId();
// "/tmp/". Callers make their own fresh folders below it; no fixed name there is safe.
std::wstring GetTemporaryDirectory();
// 2,149,580,800 bytes (2050 MiB).
uint64_t GetAvailableMemorySize();
// The user's desktop folder: XDG_DESKTOP_DIR of "~/.config/user-dirs.dirs", else "$HOME/Desktop".
std::wstring GetUserDesktopFolder();
std::wstring GetEmptyPlatformWideText();
std::string GetEmptyPlatformText();

// Open a file path (UTF-8 in wide text) as a file URL, or the folder that holds it, with the desktop's
// handler.
void OpenPathInWorkspace(const std::wstring& path);
void OpenParentFolderInWorkspace(const std::wstring& path);

// Copies the user domain `domainName` (in `folder` when given) into the application-support file named
// by the last component of `target` (FLUserDefaultsDomains::replaceDefaultsInDomain).
void ReplaceDefaultsFromDomain(const std::optional<std::string>& folder, const std::string& domainName,
                               const std::string& target);

}  // namespace flmachelpers
