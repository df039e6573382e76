#include "Platform/AppKit/FLPreferencePaneGeneralZQBKViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl>
FLPreferencePaneGeneralZQBKViewModelFactoryImpl::init() {
    auto object = std::make_shared<FLPreferencePaneGeneralZQBKViewModelFactoryImpl>();
    return object;
}

}  // namespace flplatform
