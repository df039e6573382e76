#pragma once

#include <cstdint>

#include "Core/Settings/AccessControl/AccessControlsData.h"

namespace flsettings {
class ISettings;
}

// The access-control settings of one side for the account report. Note the numbering, the opposite of
// RCAccessControlSettings: side 0 is the server side (incoming sessions, "AccessControl\AC_Server_..."),
// side 1 the client side (outgoing sessions, "AccessControl\AC_Client_..."). Type 3 takes values 2 to 14
// from the side's custom rights, any other type from that type's preset; value 1 is the stored type. Another
// side leaves every value unset.
AccessControlsData ReadAccessControls(const flsettings::ISettings& settings, int32_t side);
