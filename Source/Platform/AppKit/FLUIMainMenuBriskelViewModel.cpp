#include "Platform/AppKit/FLUIMainMenuBriskelViewModel.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLUIMainMenuBriskelViewModel> FLUIMainMenuBriskelViewModel::initWithQuitApplicationCallback(
    std::function<void()> quitApplicationCallback) {
    auto object = std::make_shared<FLUIMainMenuBriskelViewModel>();
    object->m_quitApplicationCallback = std::move(quitApplicationCallback);
    return object;
}

void FLUIMainMenuBriskelViewModel::quitApplication() const {
    if (m_quitApplicationCallback) m_quitApplicationCallback();
}

}  // namespace flplatform
