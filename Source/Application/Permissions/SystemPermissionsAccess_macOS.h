#pragma once

#include <memory>

#include "Application/Permissions/IOSPermissionsViewModel.h"
#include "Core/Session/SessionManagement/ISystemPermissionsAccess.h"

namespace flapplication {

// Reports the missing system permissions from one permissions view model. Without a view model (no
// permissions framework, as on Linux) nothing counts as missing.
class SystemPermissionsAccess_macOS : public flbasesession::ISystemPermissionsAccess {
public:
    explicit SystemPermissionsAccess_macOS(std::shared_ptr<IOSPermissionsViewModel> viewModel);
    ~SystemPermissionsAccess_macOS() override;

    // Without a view model the callback runs at once with nothing missing; otherwise the view model is
    // refreshed and the callback runs when it is ready, on the view model's thread: a permission is missing
    // when its status is not granted.
    void GetSystemPermissions(Callback callback) override;

    const std::shared_ptr<IOSPermissionsViewModel>& viewModel() const noexcept { return m_viewModel; }

private:
    std::shared_ptr<IOSPermissionsViewModel> m_viewModel;
};

}  // namespace flapplication
