#include "Platform/AppKit/FLPreferencePaneVideoViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl>
FLPreferencePaneVideoViewModelFactoryImpl::initWithSharedCamera(
    std::shared_ptr<flmultimedia::FLSharedCamera> sharedCamera) {
    auto object = std::make_shared<FLPreferencePaneVideoViewModelFactoryImpl>();
    object->m_sharedCamera = std::move(sharedCamera);
    return object;
}

}  // namespace flplatform
