#pragma once

#include <memory>

namespace flplatform {

// The appearance object of the user interface (light or dark look of the windows). Headless: it has no
// look to choose and keeps nothing.
class FLAppearanceImpl {
public:
    static std::shared_ptr<FLAppearanceImpl> init();
};

}  // namespace flplatform
