#include "Platform/AppKit/FLBlockRemoteInputViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl>
FLBlockRemoteInputViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IBlockRemoteInputUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLBlockRemoteInputViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
