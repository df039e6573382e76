#include "Core/Http/Interface/RequestParameters.h"

#include <boost/date_time/posix_time/time_formatters.hpp>

#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flhttp {
namespace {

const char* SetOrUnset(bool set) { return set ? "set" : "unset"; }

}  // namespace

RequestParameters& RequestParameters::operator=(const RequestParameters& other) {
    if (this == &other) {
        return *this;
    }
    static_cast<TransferParameters&>(*this) = other.Transfer();
    connectTimeout = other.connectTimeout;
    maxParallelRequests = other.maxParallelRequests;
    clientCertificateFile = other.clientCertificateFile;
    clientKeyFile = other.clientKeyFile;
    clientKeyPassword = other.clientKeyPassword;
    caFile = other.caFile;
    verifyPeer = other.verifyPeer;
    checkRevocation = other.checkRevocation;
    flhelper::ProxyOptions::AssignOptional(proxy, other.proxy);
    verboseLogging = other.verboseLogging;
    ipv4Only = other.ipv4Only;
    proxyAuthMethods = other.proxyAuthMethods;
    return *this;
}

std::ostream& operator<<(std::ostream& stream, const RequestParameters& parameters) {
    stream << parameters.Transfer()
           << " connectTimeout=" << boost::posix_time::to_simple_string(parameters.connectTimeout)
           << " maxParallelRequests=" << parameters.maxParallelRequests
           << " clientCertificateFile=" << parameters.clientCertificateFile
           << " clientKeyFile=" << parameters.clientKeyFile
           << " clientKeyPassword=" << SetOrUnset(!parameters.clientKeyPassword.empty())
           << " caFile=" << parameters.caFile << " verifyPeer=" << parameters.verifyPeer
           << " checkRevocation=" << parameters.checkRevocation << " proxy=";
    if (parameters.proxy) {
        // ProxyOptions prints host, port and user, never the password.
        stream << flstd::WideToUtf8(parameters.proxy->ToString())
               << " password=" << SetOrUnset(parameters.proxy->password.has_value());
    } else {
        stream << "none";
    }
    stream << " verboseLogging=" << parameters.verboseLogging << " ipv4Only=" << parameters.ipv4Only
           << " proxyAuthMethods=";
    if (parameters.proxyAuthMethods) {
        stream << *parameters.proxyAuthMethods;
    } else {
        stream << "absent";
    }
    return stream;
}

RequestParameters InitDefaultRequestParameters(const flsettings::ISettings& settings) {
    namespace names = flhelper::SettingsNames;
    const int32_t authMethods = settings.GetInt(names::EnabledProxyAuthMethods);
    return InitRequestParametersForDownload(
        settings.GetBool(names::CurlVerboseLogging), !settings.GetBool(names::EnableIPv6DNSResolution),
        authMethods > 0 ? std::optional<int64_t>(authMethods) : std::nullopt);
}

RequestParameters InitRequestParametersForDownload(bool verboseLogging, bool ipv4Only,
                                                   std::optional<int64_t> proxyAuthMethods) {
    RequestParameters parameters;
    parameters.verboseLogging = verboseLogging;
    parameters.ipv4Only = ipv4Only;
    parameters.proxyAuthMethods = proxyAuthMethods;
    return parameters;
}

}  // namespace flhttp
