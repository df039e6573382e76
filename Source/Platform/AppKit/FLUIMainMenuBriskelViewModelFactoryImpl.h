#pragma once

#include <functional>
#include <memory>

#include "Platform/AppKit/FLUIMainMenuBriskelViewModel.h"

namespace flplatform {

// Makes the main menu's view models; each gets the quit callback.
class FLUIMainMenuBriskelViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLUIMainMenuBriskelViewModelFactoryImpl> initWithQuitApplicationCallback(
        std::function<void()> quitApplicationCallback);

    const std::function<void()>& quitApplicationCallback() const { return m_quitApplicationCallback; }

    // A new main-menu view model over what this factory keeps.
    std::shared_ptr<FLUIMainMenuBriskelViewModel> newUIMainMenuBriskelViewModel() const;

private:
    std::function<void()> m_quitApplicationCallback;
};

}  // namespace flplatform
