#include "Application/Shared/ScreenGeometry.h"

#include <cmath>
#include <limits>

#include "Platform/Screen/Screens.h"

namespace flshared {

namespace {

// Truncates towards zero; values beyond the 32-bit range (or not a number) are clamped rather than left to
// an undefined conversion.
int32_t Truncate(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    if (value <= low) return std::numeric_limits<int32_t>::min();
    if (value >= high) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace

Rect GetFirstScreenVisibleRect() {
    const auto screens = flplatform::Screens::List();
    if (screens.empty()) return {};
    const auto& screen = screens.front();
    return {Truncate(screen.visibleX), Truncate(screen.visibleY),
            Truncate(screen.visibleX + screen.visibleWidth),
            Truncate(screen.visibleY + screen.visibleHeight)};
}

}  // namespace flshared
