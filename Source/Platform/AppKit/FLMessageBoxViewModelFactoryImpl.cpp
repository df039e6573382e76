#include "Platform/AppKit/FLMessageBoxViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLMessageBoxViewModelFactoryImpl> FLMessageBoxViewModelFactoryImpl::initWithBackendRoot(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot) {
    auto object = std::make_shared<FLMessageBoxViewModelFactoryImpl>();
    object->m_backendRoot = std::move(backendRoot);
    return object;
}

}  // namespace flplatform
