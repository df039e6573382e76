#pragma once

#include <cstdint>

namespace flshared {

// The current mode of one monitor as the monitor list keeps it.
struct MonitorSettings {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    // Physical resolution in dots per inch.
    double physicalDpi = 0.0;
};

}  // namespace flshared
