#include "Application/SystemProxies/SystemProxyAddresses.h"

#include <algorithm>
#include <boost/system/error_code.hpp>
#include <cctype>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/ProxyEnvironment.h"

namespace {

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), blank);
    const auto end =
        std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether "host[:port]" (an IPv6 host in brackets) names a port.
bool HasPort(const std::string& authority) {
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        return close != std::string::npos && close + 1 < authority.size() && authority[close + 1] == ':';
    }
    return authority.find(':') != std::string::npos;
}

}  // namespace

std::optional<std::wstring> ProxyAddressFromVariableValue(const std::string& value) {
    std::string rest = Trimmed(value);
    std::string defaultPort;
    if (const size_t schemeEnd = rest.find("://"); schemeEnd != std::string::npos) {
        const std::string scheme = Lowered(rest.substr(0, schemeEnd));
        if (scheme == "http") {
            defaultPort = "80";
        } else if (scheme == "https") {
            defaultPort = "443";
        } else {
            return std::nullopt;
        }
        rest = rest.substr(schemeEnd + 3);
    }
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (authority.empty() || authority.front() == ':') return std::nullopt;
    if (!defaultPort.empty() && !HasPort(authority)) authority += ":" + defaultPort;
    boost::system::error_code error;
    std::wstring address = flstd::Utf8ToWideStrict(authority, error);
    if (error) return std::nullopt;
    return address;
}

std::vector<std::wstring> GetSystemProxyAddresses(bool& addedFromProxySettings) {
    addedFromProxySettings = false;
    std::vector<std::wstring> addresses;
    for (const auto& [name, value] : flplatform::ProxyEnvironment::Variables()) {
        const std::optional<std::wstring> address = ProxyAddressFromVariableValue(value);
        if (!address) {
            // The value may carry credentials: only the variable's name is logged.
            FL_LOG(LogLevelWarning, L"GetSystemProxyAddresses the value of " + flstd::Utf8ToWide(name) +
                                        L" names no HTTP proxy");
            continue;
        }
        if (std::find(addresses.begin(), addresses.end(), *address) == addresses.end())
            addresses.push_back(*address);
    }
    return addresses;
}
