#pragma once

#include <cstdint>

#include "Application/Shared/Dimensions.h"

namespace flshared {

// A rectangle by its four edges; y grows downwards (bottom is at or below top).
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // Width = right - left, height = bottom - top.
    Dimensions GetDimensions() const { return {right - left, bottom - top}; }
    // All four edges 0.
    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

    bool operator==(const Rect&) const = default;
};

}  // namespace flshared
