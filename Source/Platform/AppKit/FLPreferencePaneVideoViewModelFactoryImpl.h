#pragma once

#include <memory>

namespace flmultimedia {
class FLSharedCamera;
}

namespace flplatform {

// Makes the view models of the preferences' video pane over the shared camera.
class FLPreferencePaneVideoViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLPreferencePaneVideoViewModelFactoryImpl> initWithSharedCamera(
        std::shared_ptr<flmultimedia::FLSharedCamera> sharedCamera);

    const std::shared_ptr<flmultimedia::FLSharedCamera>& sharedCamera() const { return m_sharedCamera; }

private:
    std::shared_ptr<flmultimedia::FLSharedCamera> m_sharedCamera;
};

}  // namespace flplatform
