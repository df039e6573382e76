#pragma once

#include <memory>

namespace flplatform {

// The application's dock tile (badge and progress on the application's icon). Headless: nothing is shown.
class FLDockTileFacadeImpl {
public:
    static std::shared_ptr<FLDockTileFacadeImpl> init();
};

}  // namespace flplatform
