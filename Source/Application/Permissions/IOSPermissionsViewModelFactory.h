#pragma once

#include <memory>

#include "Application/Permissions/IOSPermissionsViewModel.h"

namespace flapplication {

// The permissions framework's view-model factory. None exists on Linux.
class IOSPermissionsViewModelFactory {
public:
    virtual ~IOSPermissionsViewModelFactory();

    // A new view model (may be empty).
    virtual std::shared_ptr<IOSPermissionsViewModel> newViewModel() = 0;
};

}  // namespace flapplication
