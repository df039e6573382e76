#pragma once

#include <memory>

#include "Core/Settings/MID/IMID.h"
#include "Core/Settings/MID/MIDHashes.h"

namespace flsettings {
class ISettings;
}

namespace flmid {

// Builds the machine identifier of this platform: the hardware-address selection, the system information
// and the reboot hash, then the handlings of versions 0, 1 and 2 in that order. The settings hold
// "LastMACUsed", "MIDVersion" and "MIDForceUpdate".
std::shared_ptr<IMID> CreatePlatformMID(std::shared_ptr<flsettings::ISettings> settings,
                                        const MIDBranding& branding = {});

}  // namespace flmid
