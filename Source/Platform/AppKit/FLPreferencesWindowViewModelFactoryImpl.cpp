#include "Platform/AppKit/FLPreferencesWindowViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl> FLPreferencesWindowViewModelFactoryImpl::init() {
    auto object = std::make_shared<FLPreferencesWindowViewModelFactoryImpl>();
    return object;
}

}  // namespace flplatform
