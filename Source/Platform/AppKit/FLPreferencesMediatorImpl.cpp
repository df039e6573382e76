#include "Platform/AppKit/FLPreferencesMediatorImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLPreferencesMediatorImpl> FLPreferencesMediatorImpl::init() {
    auto object = std::make_shared<FLPreferencesMediatorImpl>();
    return object;
}

}  // namespace flplatform
