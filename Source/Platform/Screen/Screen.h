#pragma once

namespace flplatform {

// One attached screen: its backing scale factor and its visible frame (the part not covered by the menu bar
// and the dock), in points, origin at the bottom left of the main screen.
struct Screen {
    double scaleFactor = 1.0;
    double visibleX = 0.0;
    double visibleY = 0.0;
    double visibleWidth = 0.0;
    double visibleHeight = 0.0;

    bool operator==(const Screen&) const = default;
};

}  // namespace flplatform
