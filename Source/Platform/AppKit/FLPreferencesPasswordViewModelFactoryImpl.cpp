#include "Platform/AppKit/FLPreferencesPasswordViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl> FLPreferencesPasswordViewModelFactoryImpl::init() {
    auto object = std::make_shared<FLPreferencesPasswordViewModelFactoryImpl>();
    return object;
}

}  // namespace flplatform
