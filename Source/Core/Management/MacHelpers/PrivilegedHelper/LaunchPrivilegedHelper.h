#pragma once

#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"

namespace flmachelpers {

// The core's entry point: runs the request on the privileged helper and, when it succeeded and
// `loadUserLaunchAgents` is set, loads the user's launch agents. True when the helper reported success.
bool LaunchPrivilegedHelper(const HelperArguments& arguments, bool loadUserLaunchAgents);

// Loads the product's desktop and user-interface launch agents into the user's graphical session. This
// system has no launch agents (no launchd): nothing is started, and the answer is true as it is whatever
// the loading did.
bool LoadUserLaunchAgents();

}  // namespace flmachelpers
