#pragma once

#include <memory>

namespace flmultimedia {

// The one camera shared by the preferences and the meeting windows. Not built yet: it opens no camera.
class FLSharedCamera {
public:
    static std::shared_ptr<FLSharedCamera> init();
};

}  // namespace flmultimedia
