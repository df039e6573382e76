#pragma once

#include <boost/asio/ip/address.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

// Parsing and printing IP addresses, the private-network test and the number that stands for the machine's
// local address. Addresses are the asynchronous I/O library's values: IPv4 or IPv6.
namespace flhelper {

// The address the text holds; the default (unspecified IPv4, 0.0.0.0) when it holds none.
boost::asio::ip::address ParseIpAddress(const std::string& text);
boost::asio::ip::address ParseIpAddress(const std::wstring& text);

// The IPv4 address of the text as a number in host order ("1.2.3.4" gives 0x01020304); 0 when the text
// holds no IPv4 address.
uint32_t ParseIpv4ToUInt(const std::string& text);
uint32_t ParseIpv4ToUInt(const std::wstring& text);

// The dotted text of an IPv4 address given as a number in host order.
std::wstring Ipv4ToWString(uint32_t address);

// Whether the address lies in the network given by its address and prefix length. Address and network
// must be of one family (else false); the length is capped at 32 for IPv4 and 128 for IPv6.
bool IsAddressInNetwork(const boost::asio::ip::address& address, const boost::asio::ip::address& network,
                        unsigned int prefixLength);

// Whether the address lies in one of the private or local networks: 10.0.0.0/8, 172.16.0.0/12,
// 127.0.0.0/8, 192.168.0.0/16, 169.254.0.0/16, 0.0.0.0/8, fe80::/10, fc00::/7 and ::1.
bool IsPrivateAddress(const boost::asio::ip::address& address);
// IsPrivateAddress of the address the text holds; false when it holds none.
bool IsPrivateAddressText(const std::string& text);
bool IsPrivateAddressText(const std::wstring& text);

// The machine's interface addresses (LocalIPVector) joined by ","; when count is not 0 and smaller than the
// list, only the first count of them.
std::wstring GetLocalAddressesText(std::size_t count);

// The number that the session and connection layers send as the local IP: AddressToNumber of the first
// interface address outside 7.0.0.0/8, or of the last one when all lie inside; 0 without addresses.
uint32_t GetLocalAddressNumber();

// An IPv4 address as its number in host order; an IPv6 address as the CRC-32C of its 16 bytes.
uint32_t AddressToNumber(const boost::asio::ip::address& address);

}  // namespace flhelper
