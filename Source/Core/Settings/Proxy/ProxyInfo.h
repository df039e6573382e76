#pragma once

#include <cstdint>

#include "Core/Helper/Process/ProxyOptions.h"

namespace flclientbase {

// The kinds of proxy candidate.
namespace ProxyType {
// No candidate (also: a proxy search that failed).
inline constexpr int32_t Undefined = -1;
// Settings mode: connect directly.
inline constexpr int32_t NoProxy = 0;
// Settings mode: use the system's proxy configuration.
inline constexpr int32_t BrowserProxy = 1;
// Settings mode: the manual proxy of the settings.
inline constexpr int32_t Manual = 2;
// An address found by the proxy search.
inline constexpr int32_t Detected = 3;
// The proxy handed over when the network goes online.
inline constexpr int32_t Preferred = 4;
}  // namespace ProxyType

// One proxy candidate: its options (host, port, optional credentials), its type and whether its
// credentials are to be stored with the settings.
class ProxyInfo {
public:
    // Type Undefined, empty options, flag clear.
    ProxyInfo() = default;
    // The store-credentials flag starts clear.
    ProxyInfo(int32_t type, const flhelper::ProxyOptions& options);

    // The process-wide constant records, each with empty options and the flag clear.
    static const ProxyInfo& UndefinedProxy();    // type -1
    static const ProxyInfo& NoProxyInfo();       // type 0: a direct connection
    static const ProxyInfo& BrowserProxyInfo();  // type 1

    // All fields equal (the password included).
    friend bool operator==(const ProxyInfo& a, const ProxyInfo& b) {
        return a.type == b.type && a.storeCredentials == b.storeCredentials && a.options == b.options;
    }

    flhelper::ProxyOptions options;
    int32_t type = ProxyType::Undefined;
    uint8_t storeCredentials = 0;
};

}  // namespace flclientbase
