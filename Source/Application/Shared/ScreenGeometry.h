#pragma once

#include "Application/Shared/Rect.h"

namespace flshared {

// The visible frame of the first screen: left and top its origin, right and bottom the origin plus its width
// and height, each truncated to an integer; all four 0 when there is no screen.
Rect GetFirstScreenVisibleRect();

}  // namespace flshared
