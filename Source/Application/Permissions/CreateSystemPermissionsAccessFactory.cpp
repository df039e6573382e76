#include "Application/Permissions/CreateSystemPermissionsAccessFactory.h"

#include <utility>

namespace flapplication {

std::shared_ptr<SystemPermissionsAccessFactory_macOS> CreateSystemPermissionsAccessFactory(
    std::shared_ptr<IOSPermissionsViewModelFactory> viewModelFactory) {
    return std::make_shared<SystemPermissionsAccessFactory_macOS>(std::move(viewModelFactory));
}

}  // namespace flapplication
