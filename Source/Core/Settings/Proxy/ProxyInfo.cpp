#include "Core/Settings/Proxy/ProxyInfo.h"

namespace flclientbase {

ProxyInfo::ProxyInfo(int32_t type_, const flhelper::ProxyOptions& options_)
    : options(options_), type(type_) {}

const ProxyInfo& ProxyInfo::UndefinedProxy() {
    static const ProxyInfo record(ProxyType::Undefined, flhelper::ProxyOptions());
    return record;
}

const ProxyInfo& ProxyInfo::NoProxyInfo() {
    static const ProxyInfo record(ProxyType::NoProxy, flhelper::ProxyOptions());
    return record;
}

const ProxyInfo& ProxyInfo::BrowserProxyInfo() {
    static const ProxyInfo record(ProxyType::BrowserProxy, flhelper::ProxyOptions());
    return record;
}

}  // namespace flclientbase
