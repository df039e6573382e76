#include "Core/Settings/Proxy/WorkingProxyDefaults.h"

namespace flshared {

const flclientbase::ProxyInfo& WorkingProxyDefaults::InitialDefault() {
    return flclientbase::ProxyInfo::UndefinedProxy();
}

const flclientbase::ProxyInfo& WorkingProxyDefaults::UndefinedDefault() {
    return flclientbase::ProxyInfo::NoProxyInfo();
}

}  // namespace flshared
