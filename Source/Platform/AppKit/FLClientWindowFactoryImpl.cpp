#include "Platform/AppKit/FLClientWindowFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLClientWindowFactoryImpl> FLClientWindowFactoryImpl::initWithTabbingDelegate(
    std::shared_ptr<void> tabbingDelegate) {
    auto object = std::make_shared<FLClientWindowFactoryImpl>();
    object->m_tabbingDelegate = std::move(tabbingDelegate);
    return object;
}

}  // namespace flplatform
