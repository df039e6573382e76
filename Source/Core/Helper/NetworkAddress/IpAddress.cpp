#include "Core/Helper/NetworkAddress/IpAddress.h"

#include <algorithm>
#include <array>
#include <boost/system/error_code.hpp>
#include <utility>
#include <vector>

#include "Core/Helper/Frame/Crc32.h"
#include "Core/Helper/NetworkAddress/HostPort.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"

namespace flhelper {
namespace {

using boost::asio::ip::address;

struct Network {
    address network;
    unsigned int prefixLength;
};

// The private and local networks, in the order they are tested. "127.0.0.1" with length 8 covers the whole
// loopback network 127.0.0.0/8.
const std::vector<Network>& PrivateNetworks() {
    static const std::vector<Network> networks = [] {
        const std::pair<const char*, unsigned int> table[] = {
            {"10.0.0.0", 8}, {"172.16.0.0", 12}, {"127.0.0.1", 8}, {"192.168.0.0", 16}, {"169.254.0.0", 16},
            {"0.0.0.0", 8},  {"fe80::", 10},     {"fc00::", 7},    {"::1", 128},
        };
        std::vector<Network> list;
        for (const auto& [text, length] : table)
            list.push_back({boost::asio::ip::make_address(text), length});
        return list;
    }();
    return networks;
}

// The network whose addresses do not stand for the machine in GetLocalAddressNumber: 7.0.0.0/8.
const address& SkippedLocalNetwork() {
    static const address network = boost::asio::ip::make_address("7.0.0.0");
    return network;
}
constexpr unsigned int kSkippedLocalNetworkPrefix = 8;

template <std::size_t N>
bool BytesInNetwork(const std::array<unsigned char, N>& bytes, const std::array<unsigned char, N>& network,
                    unsigned int prefixLength) {
    const unsigned int length = std::min<unsigned int>(prefixLength, N * 8);
    const unsigned int wholeBytes = length / 8;
    for (unsigned int i = 0; i < wholeBytes; ++i) {
        if (bytes[i] != network[i]) return false;
    }
    const unsigned int bits = length % 8;
    if (bits == 0) return true;
    const unsigned char mask = static_cast<unsigned char>(0xFF << (8 - bits));
    return (bytes[wholeBytes] & mask) == (network[wholeBytes] & mask);
}

}  // namespace

address ParseIpAddress(const std::string& text) {
    boost::system::error_code error;
    const address parsed = boost::asio::ip::make_address(text, error);
    if (error) return address();
    return parsed;
}

address ParseIpAddress(const std::wstring& text) { return ParseIpAddress(flstd::WideToUtf8(text)); }

uint32_t ParseIpv4ToUInt(const std::string& text) {
    boost::system::error_code error;
    const boost::asio::ip::address_v4 parsed = boost::asio::ip::make_address_v4(text, error);
    if (error) return 0;
    return parsed.to_uint();
}

uint32_t ParseIpv4ToUInt(const std::wstring& text) { return ParseIpv4ToUInt(flstd::WideToUtf8(text)); }

std::wstring Ipv4ToWString(uint32_t value) {
    return flstd::Utf8ToWide(boost::asio::ip::address_v4(value).to_string());
}

bool IsAddressInNetwork(const address& candidate, const address& network, unsigned int prefixLength) {
    if (candidate.is_v6()) {
        if (!network.is_v6()) return false;
        return BytesInNetwork(candidate.to_v6().to_bytes(), network.to_v6().to_bytes(), prefixLength);
    }
    if (!network.is_v4()) return false;
    return BytesInNetwork(candidate.to_v4().to_bytes(), network.to_v4().to_bytes(), prefixLength);
}

bool IsPrivateAddress(const address& candidate) {
    const std::vector<Network>& networks = PrivateNetworks();
    return std::any_of(networks.begin(), networks.end(), [&](const Network& entry) {
        return IsAddressInNetwork(candidate, entry.network, entry.prefixLength);
    });
}

bool IsPrivateAddressText(const std::string& text) {
    boost::system::error_code error;
    const address parsed = boost::asio::ip::make_address(text, error);
    return !error && IsPrivateAddress(parsed);
}

bool IsPrivateAddressText(const std::wstring& text) { return IsPrivateAddressText(flstd::WideToUtf8(text)); }

std::wstring GetLocalAddressesText(std::size_t count) {
    std::vector<std::wstring> addresses = LocalIPVector();
    if (count != 0 && count < addresses.size()) addresses.resize(count);
    return JoinStrings(addresses, L",");
}

uint32_t GetLocalAddressNumber() {
    const std::vector<std::wstring> addresses = LocalIPVector();
    address chosen;
    for (const std::wstring& text : addresses) {
        chosen = ParseIpAddress(text);
        if (!IsAddressInNetwork(chosen, SkippedLocalNetwork(), kSkippedLocalNetworkPrefix)) break;
    }
    return AddressToNumber(chosen);
}

uint32_t AddressToNumber(const address& value) {
    if (value.is_v4()) return value.to_v4().to_uint();
    const boost::asio::ip::address_v6::bytes_type bytes = value.to_v6().to_bytes();
    return ComputeCrc32Variant(bytes.data(), bytes.size());
}

}  // namespace flhelper
