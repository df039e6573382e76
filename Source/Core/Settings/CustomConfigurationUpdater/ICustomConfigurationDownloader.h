#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/Settings/Proxy/ProxyInfo.h"

namespace flcustomizable {

// Fetches the bytes behind an address for the custom-configuration updater: the revision answer and the
// package. One fetch goes through one proxy entry; the updater decides which entry comes next.
class ICustomConfigurationDownloader {
public:
    // Bodies larger than this are refused, whatever the address. A package carries its files in base64, a
    // third larger than the files themselves, so the cap leaves room for a folder at its full 4 MiB.
    static constexpr uint64_t MaxBodySize = 6 * 1024 * 1024;

    struct Result {
        enum class Outcome {
            // The whole body arrived with status 200.
            Ok,
            // Nothing usable came back from this route (connection, proxy or TLS failure): another proxy
            // entry may do better.
            TransportFailed,
            // The address was refused or the server answered, but not with a usable body (status other
            // than 200, a redirect, a body over the limit). Another route would not help.
            Failed,
        };
        Outcome outcome = Outcome::Failed;
        std::string body;
        // Why it failed (no body bytes, no credentials); empty when Ok.
        std::string reason;
    };
    using Completion = std::function<void(Result result)>;

    virtual ~ICustomConfigurationDownloader() = default;

    // Fetches the UTF-8 address through the proxy entry (a direct connection for an entry of type NoProxy or
    // one without a host). The completion runs exactly once, on any thread, possibly inside this call.
    virtual void Fetch(const std::string& url, const flclientbase::ProxyInfo& proxy,
                       Completion completion) = 0;
    // Ends every running fetch; their completions still run (as failed).
    virtual void CancelAll() = 0;

    // Whether the entry means "no proxy".
    static bool IsDirect(const flclientbase::ProxyInfo& proxy) {
        return proxy.type == flclientbase::ProxyType::NoProxy || proxy.options.host.empty();
    }
};

}  // namespace flcustomizable
