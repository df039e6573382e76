#pragma once

#include <cstdint>

namespace flhttp {

// The protocol version a transfer asks for. 0 and 1 (and any value outside 2..6) leave libcurl's default.
enum class HttpVersion : uint32_t {
    Default0 = 0,
    Default = 1,
    Http10 = 2,
    Http11 = 3,
    Http2 = 4,
    Http2TlsOnly = 5,  // HTTP/2 over TLS, HTTP/1.1 over plain connections
    Http2PriorKnowledge = 6,
};

}  // namespace flhttp
