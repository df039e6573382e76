#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// The name of a stream type ("Screen" for 2, "VideoControl" for 29, "?" for a number without a name),
// preceded by "StreamType_" when `withPrefix` is set.
std::wstring StreamTypeName(uint32_t streamType, bool withPrefix = false);

}  // namespace flhelper
