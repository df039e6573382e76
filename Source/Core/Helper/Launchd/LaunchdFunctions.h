#pragma once

#include <optional>
#include <string>

namespace flhelper {

// The product's launchd jobs and root-only installation steps. External programs are started from
// argument vectors through flplatform::CommandRunner, never through a shell.

// Writes the three job lists of the main bundle with a freshly computed HelperStringArguments (see
// BundleLaunchDaemon::writeLaunchDaemonPropertyLists); false when a built list could not be written.
bool WriteLaunchDaemonPropertyLists(bool disabled, bool isHost);

// Starts "launchctl unload -S Aqua <GUI agent list>" without waiting.
void UnloadGuiLaunchAgent();
// Runs "launchctl unload -S Aqua <desktop agent list>"; waits for it to end when `wait` is true.
void UnloadDesktopLaunchAgent(bool wait);
// Starts "launchctl unload <service daemon list>" without waiting.
void UnloadServiceLaunchDaemon();

// Root only, non-empty path: starts the system's package installer on the package in the background.
// Refused (with a logged line) when the package is a link, is not owned by root, or is writable by its
// group or by others. This platform has no package installer: the call logs that and starts nothing.
// True when an installer was started.
bool InstallPackageAsRoot(const std::wstring& packagePath);

// Root only, non-empty text and path: replaces the file with the text in UTF-8, owned by root (group
// kept). Refused (with a logged line) for a path outside the product's folders (RootFileAccess). True
// when the file was written.
bool WriteFileAsRoot(const std::wstring& text, const std::wstring& path);

// Whether the process owner is root (flplatform::isProcessOwnerRootUser), or what a test set.
bool IsLaunchdProcessOwnerRoot();
// Tests only: answers IsLaunchdProcessOwnerRoot with this value; std::nullopt asks the system again.
void SetProcessOwnerRootForTests(std::optional<bool> isRoot);
// Tests only: clears the root answer and the root owner of RootFileAccess.
void ResetLaunchdForTests();

}  // namespace flhelper
