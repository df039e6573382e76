#pragma once

#include "Application/Shared/Dimensions.h"

namespace flapplication {

// The room a window may take on the first screen: its visible width, and its visible height less 24 points
// (a window's title bar). The fallback when there is no screen.
flshared::Dimensions GetUsableScreenSize(flshared::Dimensions fallback);

}  // namespace flapplication
