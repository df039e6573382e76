#include "Platform/AppKit/FLUIMainMenuBriskelViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLUIMainMenuBriskelViewModelFactoryImpl>
FLUIMainMenuBriskelViewModelFactoryImpl::initWithQuitApplicationCallback(
    std::function<void()> quitApplicationCallback) {
    auto object = std::make_shared<FLUIMainMenuBriskelViewModelFactoryImpl>();
    object->m_quitApplicationCallback = std::move(quitApplicationCallback);
    return object;
}

std::shared_ptr<FLUIMainMenuBriskelViewModel>
FLUIMainMenuBriskelViewModelFactoryImpl::newUIMainMenuBriskelViewModel() const {
    return FLUIMainMenuBriskelViewModel::initWithQuitApplicationCallback(m_quitApplicationCallback);
}

}  // namespace flplatform
