#pragma once

#include <functional>

namespace flbasesession {

// Tells which system permissions that screen sharing and remote control depend on are still missing, as the
// core reports them to meeting partners.
class ISystemPermissionsAccess {
public:
    struct SystemPermissions {
        bool screenCaptureMissing = false;
        bool accessibilityMissing = false;
        bool fullDiskAccessMissing = false;

        bool operator==(const SystemPermissions&) const = default;
    };
    using Callback = std::function<void(const SystemPermissions&)>;

    virtual ~ISystemPermissionsAccess();

    // Calls the callback exactly once, possibly later and on another thread.
    virtual void GetSystemPermissions(Callback callback) = 0;
};

}  // namespace flbasesession
