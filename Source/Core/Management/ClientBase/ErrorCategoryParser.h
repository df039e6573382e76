#pragma once

#include <boost/system/error_code.hpp>
#include <string>

#include "Core/Management/ClientBase/CategoryParseError.h"

namespace flclientbase {

// Rebuilds an error code that arrived from another process as (category name, value). The name is compared
// exactly (case-sensitive) with "AntiMalware" (only when edition rule 83 holds), "ManagedDevice" (only when
// edition rule 82 holds), "AsyncMessaging", "SecureNetwork", "SecureNetworkTransport", "RCommand", "system"
// and "generic"; the first match gives the code. Throws CategoryParseError for any other name.
boost::system::error_code ParseErrorCategory(const std::string& categoryName, int value);

}  // namespace flclientbase
