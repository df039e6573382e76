#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"
#include "Core/Helper/LaunchArguments/LaunchArguments.h"
#include "Platform/PropertyList/PropertyListValue.h"

namespace flhelper {

// Launch argument vocabulary of the product's launchd jobs; the started programs read them back as
// "-Name Value" launch arguments, so the names come from the program's launch-argument table.
inline constexpr std::string_view kLaunchArgumentModule = LaunchArgumentKey(LaunchArgument::Module);
inline constexpr std::string_view kLaunchArgumentRunAsAgent = LaunchArgumentKey(LaunchArgument::RunAsAgent);
inline constexpr char kModuleFull[] = "Full";
inline constexpr char kModuleHost[] = "Host";
inline constexpr char kLaunchdYes[] = "YES";

// The launchd job lists of the main bundle's programs: the GUI launch agent, the desktop launch agent and
// the service launch daemon. The executables are the bundle's auxiliary executables
// (flplatform::MainBundle); the lists are written to the brand table's job list paths.
class BundleLaunchDaemon {
public:
    // Gives an existing job list owner root, group wheel and mode 0755, on the descriptor of the file
    // opened read-only without blocking under an exclusive lock; a file that cannot be opened (or a path
    // outside the product's folders, or a link) is left alone. True when the rights were set.
    static bool setLaunchPlistRightsForFile(const std::string& path);

    // KeepAlive true, RunAtLoad true, Disabled as given.
    static flplatform::PropertyListValue commonLaunchdPropertyList(bool disabled);
    // The job lists; std::nullopt (with a logged line) when the job's executable is missing.
    static std::optional<flplatform::PropertyListValue> desktopLaunchdPropertyList(
        bool disabled, bool isHost, const HelperStringArguments& stringArguments);
    static std::optional<flplatform::PropertyListValue> guiLaunchdPropertyList(
        bool disabled, bool isHost, const HelperStringArguments& stringArguments);
    static std::optional<flplatform::PropertyListValue> daemonLaunchdPropertyList(
        bool disabled, bool isHost, const HelperStringArguments& stringArguments);

    // Writes the daemon's, the desktop agent's and the GUI agent's lists, in that order, each replacing
    // its file whole with the launchd rights already set. A job whose executable is missing is skipped
    // (its existing file only gets its rights again) and does not make the call fail. False when a list
    // that was built cannot be written or given its rights, or its path is not one of the product's.
    static bool writeLaunchDaemonPropertyLists(bool disabled, bool isHost,
                                               const HelperStringArguments& stringArguments);
};

}  // namespace flhelper
