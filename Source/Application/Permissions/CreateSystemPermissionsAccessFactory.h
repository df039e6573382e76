#pragma once

#include <memory>

#include "Application/Permissions/IOSPermissionsViewModelFactory.h"
#include "Application/Permissions/SystemPermissionsAccessFactory_macOS.h"

namespace flapplication {

// The access factory over the permissions framework's view-model factory; an empty factory (Linux has no
// permissions framework) gives access objects that report nothing missing.
std::shared_ptr<SystemPermissionsAccessFactory_macOS> CreateSystemPermissionsAccessFactory(
    std::shared_ptr<IOSPermissionsViewModelFactory> viewModelFactory);

}  // namespace flapplication
