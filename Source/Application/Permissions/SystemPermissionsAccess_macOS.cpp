#include "Application/Permissions/SystemPermissionsAccess_macOS.h"

#include <utility>

namespace flapplication {

SystemPermissionsAccess_macOS::SystemPermissionsAccess_macOS(
    std::shared_ptr<IOSPermissionsViewModel> viewModel)
    : m_viewModel(std::move(viewModel)) {}

SystemPermissionsAccess_macOS::~SystemPermissionsAccess_macOS() = default;

void SystemPermissionsAccess_macOS::GetSystemPermissions(Callback callback) {
    if (!callback) return;
    if (!m_viewModel) {
        callback(SystemPermissions{});
        return;
    }
    // The view model is kept by the ready callback, so the answer comes even when this object is gone by
    // then: the caller was promised exactly one call.
    std::shared_ptr<IOSPermissionsViewModel> viewModel = m_viewModel;
    viewModel->updateStatusWithReadyCallback([viewModel, callback = std::move(callback)]() {
        const OSPermissionsStatusModel status = viewModel->statusModel();
        SystemPermissions result;
        result.screenCaptureMissing = status.screenCaptureStatus != OSPermissionsStatusModel::kGranted;
        result.accessibilityMissing = status.accessibilityStatus != OSPermissionsStatusModel::kGranted;
        result.fullDiskAccessMissing = status.fullDiskAccessStatus != OSPermissionsStatusModel::kGranted;
        callback(result);
    });
}

}  // namespace flapplication
