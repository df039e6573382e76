#pragma once

#include <cstdint>

#include "Core/Helper/Process/ProxyOptions.h"

namespace flhelper {

// Proxy options together with the proxy type (-1 for no proxy) and the save flag, as the proxy settings
// keep them.
struct ProxyOptionsRecord {
    int32_t proxyType = -1;
    int32_t save = 0;
    ProxyOptions options;

    // The type and the save flag are compared first, then the options (ProxyOptions::Equals).
    bool Equals(const ProxyOptionsRecord& other) const;

    friend bool operator==(const ProxyOptionsRecord& a, const ProxyOptionsRecord& b) { return a.Equals(b); }
};

}  // namespace flhelper
