#pragma once

#include "Core/Settings/Proxy/ProxyInfo.h"

namespace flshared {

// The two constant records of the working-proxy listener, which holds the proxy the network side reports
// as working (options, proxy type, a flag byte; the same shape as a proxy candidate).
class WorkingProxyDefaults {
public:
    // What the listener holds before the first answer: proxy type -1 (not yet known), empty host.
    static const flclientbase::ProxyInfo& InitialDefault();
    // What the listener stores after an error or an answer of type -1: proxy type 0, empty host (no proxy).
    static const flclientbase::ProxyInfo& UndefinedDefault();
};

}  // namespace flshared
