#include "Application/PlatformServices/FLAppLaunch.h"

#include <system_error>

#include "Application/PlatformServices/FLInstanceMessageListener.h"
#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Logging/ROVovaduz.h"

namespace flapplication {

FLAppLaunch::~FLAppLaunch() = default;

bool FLAppLaunch::postComeToForegroundNotification() {
    std::error_code error;
    if (FLInstanceMessageListener::SendComeToForeground(flbranding::FLBranding::guiName(), error))
        return true;
    ROVovaduz::sharedInstance().logWarningMessage("FLAppLaunch::postComeToForegroundNotification: " +
                                                  error.message());
    return false;
}

}  // namespace flapplication
