#include "Platform/AppKit/FLAppearanceImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLAppearanceImpl> FLAppearanceImpl::init() {
    auto object = std::make_shared<FLAppearanceImpl>();
    return object;
}

}  // namespace flplatform
