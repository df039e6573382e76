#pragma once

#include <functional>

#include "Application/Permissions/OSPermissionsStatusModel.h"

namespace flapplication {

// A view model of the system's permissions framework: it refreshes the permission statuses and tells when
// they are ready. Linux has no such framework; the interface lets a framework (or a test) plug in.
class IOSPermissionsViewModel {
public:
    virtual ~IOSPermissionsViewModel();

    // Refreshes the statuses and calls `ready` once they can be read, on a thread of the view model's choice.
    virtual void updateStatusWithReadyCallback(std::function<void()> ready) = 0;
    // The statuses as last refreshed.
    virtual OSPermissionsStatusModel statusModel() const = 0;
};

}  // namespace flapplication
