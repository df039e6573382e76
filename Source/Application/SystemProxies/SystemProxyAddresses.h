#pragma once

#include <optional>
#include <string>
#include <vector>

// The proxies of the system's network settings as "host:port" texts. On this platform they come from the
// proxy variables of the environment (flplatform::ProxyEnvironment); there is no per-address proxy
// configuration to ask.

// The proxy addresses of the variables, in the order the variables are read, each text once. A variable
// whose value gives no address is left out. `addedFromProxySettings` is set when the per-address proxy
// configuration added addresses; there is none here, so it is always cleared.
std::vector<std::wstring> GetSystemProxyAddresses(bool& addedFromProxySettings);

// The address of one proxy variable's value: surrounding blanks, a scheme ("http://" or "https://", any
// case), credentials ("user:password@") and a path, query or fragment are dropped. A value with a scheme
// but no port gets the scheme's port (80 or 443); one without a scheme is taken as it stands, with or
// without a port (the caller decides what a text without a port is worth). An IPv6 host keeps its
// brackets. None for an empty host, another scheme (a SOCKS proxy is no HTTP proxy) or text that is not
// UTF-8.
std::optional<std::wstring> ProxyAddressFromVariableValue(const std::string& value);
