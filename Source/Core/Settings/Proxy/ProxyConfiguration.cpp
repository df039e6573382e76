#include "Core/Settings/Proxy/ProxyConfiguration.h"

namespace flshared {

std::optional<flhelper::ProxyOptions> ProxyConfiguration::FromSettings(
    const flclientbase::ProxyInfo& record) {
    if (record.type == flclientbase::ProxyType::NoProxy || record.options.host.empty()) return std::nullopt;
    return record.options;
}

}  // namespace flshared
