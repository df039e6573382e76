#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Host and port texts as the connection, session and infrastructure layers write them: "host:port", with an
// IPv6 host in square brackets ("[::1]:5938").
namespace flhelper {

// The host of an address text: the canonical text when the whole text is an IPv6 address; the text
// unchanged when it holds no ":"; otherwise the part before the last ":", with surrounding "[" and "]"
// removed only when what they enclose is an IPv6 address ("[host]:80" gives "[host]").
std::wstring GetHostPart(const std::wstring& address);

// The port of an address text: the text after the last ":" as an unsigned 16-bit decimal number, with an
// optional leading "+". None when there is no ":", or the rest is no such number; a sign "-" is refused
// (it would otherwise wrap "host:-1" around to port 65535). A bare IPv6 address gives its last group
// read as a number ("fe80::1" gives 1): callers that may meet one bracket it first.
std::optional<uint16_t> GetPortPart(const std::wstring& address);

// "[" host "]" when the host is an IPv6 address, else the host unchanged.
std::string BracketIfIPv6(const std::string& host);

// The host (bracketed when it is an IPv6 address), ":" and the port in decimal.
std::string JoinHostPort(const std::string& host, uint16_t port);
std::wstring JoinHostPort(const std::wstring& host, uint16_t port);

}  // namespace flhelper

// The items joined by the separator; empty for no items.
std::wstring JoinStrings(const std::vector<std::wstring>& items, const std::wstring& separator);
