#pragma once

#include <optional>
#include <string>

namespace flapplication {

// The client never runs under the build server's account: started there as a launch agent it unloads the
// user-interface launch agent (and goes on), otherwise it ends at once. The account is one configured name
// (the build's FL_BUILD_SERVER_ACCOUNT), empty by default: then the guard never fires.
class BuildServerGuard {
public:
    BuildServerGuard() = delete;

    // The configured account name.
    static std::string AccountName();
    // True when the process owner's name is the configured, non-empty account name.
    static bool IsProcessOwnerBuildServerUser();
    // The guard's step of `main`: the exit status to end with (0), or nothing to go on.
    static std::optional<int> Check();

    // Tests only: another account name (nothing: the configured one again).
    static void SetAccountNameForTests(std::optional<std::string> name);
};

}  // namespace flapplication
