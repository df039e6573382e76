#pragma once

#include <string>

// The machine's host name and name lookups through the system resolver.

// The machine's host name (at most 255 bytes, read as UTF-8). On failure logs
// "GetHostName: gethostname failed with error %1%" at 300 and returns an empty text.
std::wstring GetHostName();

// The first IPv4 address of the host, as dotted text, from the system resolver (IPv4 only; it blocks while
// the resolver works). On failure logs "LookUpDNS failed for <host>, socket error = <resolver error>" at 300
// and returns an empty text.
std::wstring LookUpDNS(const std::wstring& hostName);
