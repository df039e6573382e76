#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Http/Interface/TransferParameters.h"

namespace flsettings {
class ISettings;
}

namespace flhttp {

// The whole parameter record a client carries: the transfer parameters and the connection, TLS and proxy
// settings. A value; every client keeps its own copy. Obtain one with InitDefaultRequestParameters.
struct RequestParameters : TransferParameters {
    // Time-out of the connection phase.
    boost::posix_time::time_duration connectTimeout = boost::posix_time::seconds(6);
    // Requests of one client that run at the same time; 0: no limit.
    uint32_t maxParallelRequests = 2;
    // TLS files, UTF-8 paths; each is ignored when empty. caFile replaces the built-in CA paths.
    std::string clientCertificateFile;
    std::string clientKeyFile;
    // Pass phrase of clientKeyFile. Never logged or printed.
    std::string clientKeyPassword;
    std::string caFile;
    bool verifyPeer = true;
    // false: revocation checks are switched off; true: they stay on (with the revocation list file when one
    // is provided).
    bool checkRevocation = false;
    // HTTP proxy; its password is never logged or printed.
    std::optional<flhelper::ProxyOptions> proxy;
    // Verbose libcurl logging into the log ("CurlVerboseLogging").
    bool verboseLogging = false;
    // Resolve host names to IPv4 only (not "EnableIPv6DNSResolution").
    bool ipv4Only = false;
    // Bit set of allowed proxy authentication methods; absent: Basic, Digest, Negotiate and NTLM (15).
    std::optional<int64_t> proxyAuthMethods;

    RequestParameters() = default;
    RequestParameters(const RequestParameters& other) = default;
    // Member-wise; the proxy through flhelper::ProxyOptions::AssignOptional.
    RequestParameters& operator=(const RequestParameters& other);
    RequestParameters(RequestParameters&&) = default;
    RequestParameters& operator=(RequestParameters&&) = default;

    // The transfer-parameter part.
    const TransferParameters& Transfer() const { return *this; }

    friend bool operator==(const RequestParameters&, const RequestParameters&) = default;
};

// One line of "name=value" pairs. The key pass phrase and the proxy password appear only as "set"/"unset".
std::ostream& operator<<(std::ostream& stream, const RequestParameters& parameters);

// The defaults, then verboseLogging = "CurlVerboseLogging", ipv4Only = not "EnableIPv6DNSResolution" and
// proxyAuthMethods = "EnabledProxyAuthMethods" when it is greater than 0, otherwise absent.
RequestParameters InitDefaultRequestParameters(const flsettings::ISettings& settings);

// The defaults with the three setting-driven fields from the arguments; reads no setting. A
// proxyAuthMethods that is set is taken as it is.
RequestParameters InitRequestParametersForDownload(bool verboseLogging, bool ipv4Only,
                                                   std::optional<int64_t> proxyAuthMethods);

}  // namespace flhttp
