#include "MultiMedia/Video/FLSharedCamera.h"

namespace flmultimedia {

std::shared_ptr<FLSharedCamera> FLSharedCamera::init() { return std::make_shared<FLSharedCamera>(); }

}  // namespace flmultimedia
