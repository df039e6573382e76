#pragma once

#include <optional>

#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Settings/Proxy/ProxyInfo.h"

namespace flshared {

// Turns proxy records into what connection code takes: options, or none for a direct connection.
class ProxyConfiguration {
public:
    // The record's options when its type is not 0 (no proxy) and its host is not empty; otherwise none.
    static std::optional<flhelper::ProxyOptions> FromSettings(const flclientbase::ProxyInfo& record);
};

}  // namespace flshared
