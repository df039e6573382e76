#include "Core/Helper/NetworkAddress/HostPort.h"

#include <boost/asio/ip/address_v6.hpp>
#include <boost/system/error_code.hpp>
#include <limits>

#include "Core/Helper/Std/NumberConversion.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {
namespace {

std::optional<boost::asio::ip::address_v6> ParseIpv6(const std::string& text) {
    boost::system::error_code error;
    const boost::asio::ip::address_v6 address = boost::asio::ip::make_address_v6(text, error);
    if (error) return std::nullopt;
    return address;
}

}  // namespace

std::wstring GetHostPart(const std::wstring& address) {
    if (const auto v6 = ParseIpv6(flstd::WideToUtf8(address))) {
        return flstd::Utf8ToWide(v6->to_string());
    }
    const std::wstring::size_type colon = address.rfind(L':');
    if (colon == std::wstring::npos) return address;
    const std::wstring host = address.substr(0, colon);
    if (host.size() >= 2 && host.front() == L'[' && host.back() == L']') {
        const std::wstring inside = host.substr(1, host.size() - 2);
        if (ParseIpv6(flstd::WideToUtf8(inside))) return inside;
    }
    return host;
}

std::optional<uint16_t> GetPortPart(const std::wstring& address) {
    const std::wstring::size_type colon = address.rfind(L':');
    if (colon == std::wstring::npos) return std::nullopt;
    // The unsigned reader takes digits with an optional "+" only, so "-1" has no value.
    const std::optional<uint32_t> number = flstd::TryParseUIntWide(address.substr(colon + 1));
    if (!number || *number > std::numeric_limits<uint16_t>::max()) return std::nullopt;
    return static_cast<uint16_t>(*number);
}

std::string BracketIfIPv6(const std::string& host) {
    if (ParseIpv6(host)) return "[" + host + "]";
    return host;
}

std::string JoinHostPort(const std::string& host, uint16_t port) {
    return BracketIfIPv6(host) + ":" + std::to_string(port);
}

std::wstring JoinHostPort(const std::wstring& host, uint16_t port) {
    if (ParseIpv6(flstd::WideToUtf8(host))) return L"[" + host + L"]:" + std::to_wstring(port);
    return host + L":" + std::to_wstring(port);
}

}  // namespace flhelper

std::wstring JoinStrings(const std::vector<std::wstring>& items, const std::wstring& separator) {
    std::wstring joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) joined += separator;
        joined += items[i];
    }
    return joined;
}
