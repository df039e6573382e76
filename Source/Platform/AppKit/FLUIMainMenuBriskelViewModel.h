#pragma once

#include <functional>
#include <memory>

namespace flplatform {

// The main menu's view model: its quit item runs the quit callback.
class FLUIMainMenuBriskelViewModel {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLUIMainMenuBriskelViewModel> initWithQuitApplicationCallback(
        std::function<void()> quitApplicationCallback);

    const std::function<void()>& quitApplicationCallback() const { return m_quitApplicationCallback; }

    // The quit item: runs the callback (nothing when it is empty).
    void quitApplication() const;

private:
    std::function<void()> m_quitApplicationCallback;
};

}  // namespace flplatform
