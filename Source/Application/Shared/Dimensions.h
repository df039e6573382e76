#pragma once

#include <cstdint>

namespace flshared {

// A width-and-height size: the first component is the width, the second the height.
struct Dimensions {
    int32_t first = 0;
    int32_t second = 0;

    bool operator==(const Dimensions&) const = default;
};

}  // namespace flshared
