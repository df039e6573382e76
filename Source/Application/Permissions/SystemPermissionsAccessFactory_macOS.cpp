#include "Application/Permissions/SystemPermissionsAccessFactory_macOS.h"

#include <utility>

#include "Application/Permissions/SystemPermissionsAccess_macOS.h"

namespace flapplication {

SystemPermissionsAccessFactory_macOS::SystemPermissionsAccessFactory_macOS(
    std::shared_ptr<IOSPermissionsViewModelFactory> factory)
    : m_factory(std::move(factory)) {}

SystemPermissionsAccessFactory_macOS::~SystemPermissionsAccessFactory_macOS() = default;

std::shared_ptr<flbasesession::ISystemPermissionsAccess>
SystemPermissionsAccessFactory_macOS::CreateAccess() {
    std::shared_ptr<IOSPermissionsViewModel> viewModel;
    if (m_factory) viewModel = m_factory->newViewModel();
    return std::make_shared<SystemPermissionsAccess_macOS>(std::move(viewModel));
}

}  // namespace flapplication
