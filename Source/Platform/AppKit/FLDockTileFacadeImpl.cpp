#include "Platform/AppKit/FLDockTileFacadeImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLDockTileFacadeImpl> FLDockTileFacadeImpl::init() {
    auto object = std::make_shared<FLDockTileFacadeImpl>();
    return object;
}

}  // namespace flplatform
