#pragma once

#include <cstdint>

namespace flapplication {

// The statuses a permissions view model reports for the three permissions a shared screen depends on. Only
// kGranted has a meaning here; the other values belong to the permissions framework.
struct OSPermissionsStatusModel {
    static constexpr int32_t kGranted = 3;

    int32_t screenCaptureStatus = 0;
    int32_t accessibilityStatus = 0;
    int32_t fullDiskAccessStatus = 0;

    bool operator==(const OSPermissionsStatusModel&) const = default;
};

}  // namespace flapplication
