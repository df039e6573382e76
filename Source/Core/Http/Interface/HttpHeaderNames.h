#pragma once

namespace flhttp {

// The header of a 407 answer that carries the proxy's authentication challenge.
inline constexpr char ProxyAuthenticateHeaderName[] = "Proxy-Authenticate";

}  // namespace flhttp
