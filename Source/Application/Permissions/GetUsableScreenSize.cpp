#include "Application/Permissions/GetUsableScreenSize.h"

#include "Application/Shared/Rect.h"
#include "Application/Shared/ScreenGeometry.h"

namespace flapplication {

namespace {

constexpr int32_t kTitleBarHeight = 24;

}  // namespace

flshared::Dimensions GetUsableScreenSize(flshared::Dimensions fallback) {
    flshared::Rect visible = flshared::GetFirstScreenVisibleRect();
    if (visible.IsEmpty()) return fallback;
    visible.bottom -= kTitleBarHeight;
    return visible.GetDimensions();
}

}  // namespace flapplication
