#pragma once

#include <memory>

#include "Application/PlatformServices/FLAppLaunch.h"
#include "Core/Management/MacHelpers/FLProcessLock.h"

namespace flapplication {

// The launch check of the edition that runs without a background service.
class FLAppLaunchWithoutDaemon : public FLAppLaunch {
public:
    ~FLAppLaunchWithoutDaemon() override;

    // Takes the machine-wide lock and keeps it for this object's life. YES (true) when this instance must
    // end: the machine-wide lock or the caller's per-user lock is held elsewhere; then the running
    // instance is asked to come to the front.
    bool wantsTerminationWithSessionLock(const flmachelpers::FLProcessLock& sessionLock);

private:
    std::unique_ptr<flmachelpers::FLProcessLock> m_globalLock;
};

}  // namespace flapplication
